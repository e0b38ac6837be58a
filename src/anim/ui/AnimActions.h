#pragma once
// The "&Anim" menu, the Animation toolbar's frame buttons and the frame
// keys (1-6, Insert, Delete, Space) as actions acting on the active edit
// view. The main window puts menuActions() into its "&Anim" menu,
// toolbarActions() after the Compose button of the Animation toolbar, and
// adds keyActions() to itself so Space works without a menu item.

#include <QAction>
#include <QList>
#include <QObject>
#include <QPointer>
#include <map>

#include "anim/PlaybackCommands.h"
#include "view/ui/CBitmapEditView.h"

namespace pixmara::ui {

class CAnimActions : public QObject {
    Q_OBJECT
public:
    explicit CAnimActions(QObject* parent = nullptr);

    static QString menuTitle() { return QStringLiteral("&Anim"); }

    // Commands go to this view (the active view of the active child frame).
    void setActiveView(CBitmapEditView* view);
    CBitmapEditView* activeView() const { return view_; }

    // In menu order, with separators.
    QList<QAction*> menuActions() const;
    // Go Back, Advance, Play Once, Play Loop, Play Ping-Pong, Stop.
    QList<QAction*> toolbarActions() const;
    // Actions that exist only for their key (Space).
    QList<QAction*> keyActions() const;
    QAction* action(FrameCommand command) const;

public slots:
    // Enables each action as its command allows for the active document.
    void updateEnabled();

signals:
    // "Animation Editor\t0": the animation editor opens itself for the view.
    void animationEditorRequested(pixmara::ui::CBitmapEditView* view);

private:
    QAction* make(FrameCommand command, const QString& iconText);
    void trigger(FrameCommand command);

    std::map<FrameCommand, QAction*> actions_;
    QList<QAction*> separators_;
    QPointer<CBitmapEditView> view_;
};

}  // namespace pixmara::ui
