#include "anim/ui/AnimActions.h"

namespace pixmara::ui {

CAnimActions::CAnimActions(QObject* parent) : QObject(parent) {
    using C = FrameCommand;
    make(C::AddFrame, "Add Frame\tIns", QKeySequence(Qt::Key_Insert), "Add copy of current frame", "Add Frame");
    make(C::RemoveFrame, "Remove Frame\tDel", QKeySequence(Qt::Key_Delete), "Remove current frame", "Remove Frame");
    make(C::GoBack, "Go Back Frame\t1", QKeySequence(Qt::Key_1), "Go back a frame in animation", "Go Back");
    make(C::Advance, "Advance Frame\t2", QKeySequence(Qt::Key_2), "Advance frame in animation", "Advance");
    make(C::GoToFrame, "Go to Frame\t3", QKeySequence(Qt::Key_3), "Go to frame in animation", "Go to Frame");
    make(C::PlayLoop, "Play Loop\t4", QKeySequence(Qt::Key_4), "Play animation in a continuous loop", "Play Loop");
    make(C::PlayOnce, "Play Once\t5", QKeySequence(Qt::Key_5), "Play animation once", "Play Once");
    make(C::PlayPingPong, "Play Ping-Pong\t6", QKeySequence(Qt::Key_6),
         "Play animation forward then backwards in a continuous loop", "Play Ping-Pong");
    make(C::StopAnimation, "Stop Animation\tSpace", QKeySequence(), "Stop the animation animating", "Stop");
    make(C::StopKey, "Stop", QKeySequence(Qt::Key_Space), "Stop the animation animating", "Stop");
    make(C::AnimationEditor, "Animation Editor\t0", QKeySequence(Qt::Key_0), QString(), "Animation Editor");
    for (int i = 0; i < 3; ++i) {
        auto* sep = new QAction(this);
        sep->setSeparator(true);
        separators_.push_back(sep);
    }
    updateEnabled();
}

QAction* CAnimActions::make(FrameCommand command, const QString& text, const QKeySequence& key, const QString& tip,
                            const QString& iconText) {
    auto* a = new QAction(text, this);
    a->setObjectName(QStringLiteral("anim%1").arg(int(command)));
    a->setData(int(command));
    a->setShortcut(key);
    a->setStatusTip(tip);
    a->setIconText(iconText);
    connect(a, &QAction::triggered, this, [this, command] { trigger(command); });
    actions_[command] = a;
    return a;
}

QAction* CAnimActions::action(FrameCommand command) const {
    const auto it = actions_.find(command);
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
    if (!view_ || !frameCommandEnabled(view_->document(), command)) return;
    if (command == FrameCommand::AnimationEditor) {
        emit animationEditorRequested(view_);
        return;
    }
    view_->runFrameCommand(command);
    updateEnabled();
}

}  // namespace pixmara::ui
