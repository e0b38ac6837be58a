/*
 * Builds a QAction for each frame command plus three separators, all owned by this object, and
 * sends each triggered action to the active edit view. The command id is kept both in the map and
 * in each action's data, which the window's command table uses to adopt them. The enabled states
 * are recomputed when the active view changes, when it changes its title, and after every command
 * run here. The Animation Editor action is not run on the view; it is passed on through a signal.
 */
#include "anim/ui/AnimActions.h"

namespace pixmara::ui {

CAnimActions::CAnimActions(QObject* parent) : QObject(parent) {
    using C = FrameCommand;
    // Texts, keys and prompts come from the command table when the window
    // adopts the actions; the picture captions stay here.
    make(C::AddFrame, "Add Frame");
    make(C::RemoveFrame, "Remove Frame");
    make(C::GoBack, "Go Back");
    make(C::Advance, "Advance");
    make(C::GoToFrame, "Go to Frame");
    make(C::PlayLoop, "Play Loop");
    make(C::PlayOnce, "Play Once");
    make(C::PlayPingPong, "Play Ping-Pong");
    make(C::StopAnimation, "Stop");
    make(C::AnimationEditor, "Animation Editor");
    // Space stops the animation; the menu shows the key beside its Stop.
    QAction* stopKey = make(C::StopKey, "Stop");
    stopKey->setText("Stop");
    stopKey->setShortcut(QKeySequence(Qt::Key_Space));
    stopKey->setStatusTip("Stop the animation animating");
    // Three separators divide the menu into frame editing, navigation, playback and the editor.
    for (int i = 0; i < 3; ++i) {
        auto* sep = new QAction(this);
        sep->setSeparator(true);
        separators_.push_back(sep);
    }
    // No view is active yet, so every action starts disabled.
    updateEnabled();
}

QAction* CAnimActions::make(FrameCommand command, const QString& iconText) {
    auto* a = new QAction(this);
    a->setObjectName(QStringLiteral("anim%1").arg(int(command)));
    // The data holds the command id, which installAnimBindings reads to adopt the action under
    // that id.
    a->setData(int(command));
    a->setIconText(iconText);
    connect(a, &QAction::triggered, this, [this, command] { trigger(command); });
    actions_[command] = a;
    return a;
}

QAction* CAnimActions::action(FrameCommand command) const {
    const auto it = actions_.find(command);
    // An unknown command gives nullptr.
    return it == actions_.end() ? nullptr : it->second;
}

QList<QAction*> CAnimActions::menuActions() const {
    using C = FrameCommand;
    return {action(C::AddFrame),      action(C::RemoveFrame),   separators_[0],         action(C::GoBack),
            action(C::Advance),       action(C::GoToFrame),     separators_[1],         action(C::PlayLoop),
            action(C::PlayOnce),      action(C::PlayPingPong),  action(C::StopAnimation), separators_[2],
            action(C::AnimationEditor)};
}

QList<QAction*> CAnimActions::toolbarActions() const {
    using C = FrameCommand;
    return {action(C::GoBack),   action(C::Advance),      action(C::PlayOnce),
            action(C::PlayLoop), action(C::PlayPingPong), action(C::StopAnimation)};
}

QList<QAction*> CAnimActions::keyActions() const { return {action(FrameCommand::StopKey)}; }

void CAnimActions::setActiveView(CBitmapEditView* view) {
    // Drops every connection from the previous view to this object, so a view that is no longer
    // active cannot trigger updates.
    if (view_) disconnect(view_, nullptr, this, nullptr);
    view_ = view;
    // Every frame change passes through Show Frame, which retitles the view.
    if (view_) connect(view_, &CBitmapEditView::titleTextChanged, this, &CAnimActions::updateEnabled);
    updateEnabled();
}

void CAnimActions::updateEnabled() {
    for (auto& [command, a] : actions_) a->setEnabled(view_ && frameCommandEnabled(view_->document(), command));
}

void CAnimActions::trigger(FrameCommand command) {
    // The check is repeated at trigger time because the document may have changed since the
    // enabled states were last computed.
    if (!view_ || !frameCommandEnabled(view_->document(), command)) return;
    if (command == FrameCommand::AnimationEditor) {
        emit animationEditorRequested(view_);
        return;
    }
    view_->runFrameCommand(command);
    // Commands such as Add, Remove or Play change what is enabled, so the states are recomputed at
    // once.
    updateEnabled();
}

}  // namespace pixmara::ui
