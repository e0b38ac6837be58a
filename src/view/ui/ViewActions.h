#pragma once
// The edit view's own menu and toolbar commands: "Zoom Into Image", "Zoom
// Out Of Image", "Unzoom Image", "Clamp Frame\tF" and the tool-bar "Clamp
// Image", acting on the active view. Their keys (X, numeric-pad +, Z,
// numeric-pad -, Enter, F) are handled by the focused view itself, so the
// actions carry no shortcuts that could take those keys from other widgets.
// "Zoom to Fit" (Ctrl+0) and "Actual Size" (Ctrl+1) carry theirs.

#include <QAction>
#include <QList>
#include <QObject>
#include <QPointer>

#include "view/ui/CBitmapEditView.h"

namespace pixmara::ui {

class CViewActions : public QObject {
    Q_OBJECT
public:
    explicit CViewActions(QObject* parent = nullptr);

    void setActiveView(CBitmapEditView* view);
    CBitmapEditView* activeView() const { return view_; }

    QAction* zoomIn() const { return zoomIn_; }        // 33637
    QAction* zoomOut() const { return zoomOut_; }      // 33638
    QAction* unzoom() const { return unzoom_; }        // 33636
    QAction* clampFrame() const { return clampFrame_; }  // 33526
    QAction* clampImage() const { return clampImage_; }  // 32796, the paint tool bar's button
    QAction* zoomToFit() const { return zoomToFit_; }
    QAction* actualSize() const { return actualSize_; }
    QList<QAction*> menuActions() const { return {zoomIn_, zoomOut_, unzoom_, zoomToFit_, actualSize_, clampFrame_}; }

private:
    // The texts and keys come from the command table when the window adopts them.
    QAction* make(const QString& objectName, void (CBitmapEditView::*slot)());

    QAction* zoomIn_;
    QAction* zoomOut_;
    QAction* unzoom_;
    QAction* clampFrame_;
    QAction* clampImage_;
    QAction* zoomToFit_;
    QAction* actualSize_;
    QPointer<CBitmapEditView> view_;
};

}  // namespace pixmara::ui
