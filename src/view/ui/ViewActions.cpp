/*
 * Creates the edit view's actions. Each one forwards its triggered signal to one CBitmapEditView
 * member of whichever view is currently active. setActiveView switches the target, and all seven
 * actions are disabled while there is none.
 */
#include "view/ui/ViewActions.h"

namespace pixmara::ui {

CViewActions::CViewActions(QObject* parent) : QObject(parent) {
    zoomIn_ = make(QStringLiteral("view33637"), &CBitmapEditView::zoomIn);
    zoomOut_ = make(QStringLiteral("view33638"), &CBitmapEditView::zoomOut);
    unzoom_ = make(QStringLiteral("view33636"), &CBitmapEditView::unzoom);
    clampFrame_ = make(QStringLiteral("view33526"), &CBitmapEditView::clampFrame);
    clampImage_ = make(QStringLiteral("view32796"), &CBitmapEditView::clampFrame);
    zoomToFit_ = make(QStringLiteral("viewZoomToFit"), &CBitmapEditView::zoomToFit);
    actualSize_ = make(QStringLiteral("viewActualSize"), &CBitmapEditView::actualSize);
    // Until a view is set, every action is disabled and triggering it does nothing.
    setActiveView(nullptr);
}

QAction* CViewActions::make(const QString& objectName, void (CBitmapEditView::*slot)()) {
    auto* a = new QAction(this);
    a->setObjectName(objectName);
    connect(a, &QAction::triggered, this, [this, slot] {
        // view_ is a QPointer, so it becomes null once the view is destroyed. A trigger after that
        // is ignored rather than calling into a deleted view.
        if (view_) (view_.data()->*slot)();
    });
    return a;
}

void CViewActions::setActiveView(CBitmapEditView* view) {
    view_ = view;
    for (QAction* a : {zoomIn_, zoomOut_, unzoom_, clampFrame_, clampImage_, zoomToFit_, actualSize_})
        a->setEnabled(view != nullptr);
}

}  // namespace pixmara::ui
