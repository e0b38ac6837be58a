#include "view/ui/ViewActions.h"

namespace pixmara::ui {

CViewActions::CViewActions(QObject* parent) : QObject(parent) {
    zoomIn_ = make(QStringLiteral("Zoom Into Image"), QStringLiteral("view33637"), &CBitmapEditView::zoomIn);
    zoomOut_ = make(QStringLiteral("Zoom Out Of Image"), QStringLiteral("view33638"), &CBitmapEditView::zoomOut);
    unzoom_ = make(QStringLiteral("Unzoom Image"), QStringLiteral("view33636"), &CBitmapEditView::unzoom);
    clampFrame_ = make(QStringLiteral("Clamp Frame\tF"), QStringLiteral("view33526"), &CBitmapEditView::clampFrame);
    clampImage_ = make(QStringLiteral("Clamp Image"), QStringLiteral("view32796"), &CBitmapEditView::clampFrame);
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
    for (QAction* a : {zoomIn_, zoomOut_, unzoom_, clampFrame_, clampImage_}) a->setEnabled(view != nullptr);
}

}  // namespace pixmara::ui
