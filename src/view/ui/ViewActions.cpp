#include "view/ui/ViewActions.h"

namespace pixmara::ui {

CViewActions::CViewActions(QObject* parent) : QObject(parent) {
    zoomIn_ = make(QStringLiteral("Zoom Into Image"), QStringLiteral("view33637"), &CBitmapEditView::zoomIn);
    zoomOut_ = make(QStringLiteral("Zoom Out Of Image"), QStringLiteral("view33638"), &CBitmapEditView::zoomOut);
    unzoom_ = make(QStringLiteral("Unzoom Image"), QStringLiteral("view33636"), &CBitmapEditView::unzoom);
    clampFrame_ = make(QStringLiteral("Clamp Frame\tF"), QStringLiteral("view33526"), &CBitmapEditView::clampFrame);
    clampImage_ = make(QStringLiteral("Clamp Image"), QStringLiteral("view32796"), &CBitmapEditView::clampFrame);
    zoomToFit_ = make(QStringLiteral("Zoom to Fit"), QStringLiteral("viewZoomToFit"), &CBitmapEditView::zoomToFit);
    actualSize_ = make(QStringLiteral("Actual Size"), QStringLiteral("viewActualSize"), &CBitmapEditView::actualSize);
    zoomToFit_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    actualSize_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_1));
    for (QAction* a : {zoomToFit_, actualSize_}) a->setShortcutContext(Qt::WindowShortcut);
    setActiveView(nullptr);
}

QAction* CViewActions::make(const QString& text, const QString& objectName, void (CBitmapEditView::*slot)()) {
    auto* a = new QAction(text, this);
    a->setObjectName(objectName);
    connect(a, &QAction::triggered, this, [this, slot] {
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
