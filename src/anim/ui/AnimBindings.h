#pragma once
// The "&Anim" menu in the window: the frame and playback commands of the
// active view, the animation editor (key 0 opens and closes it) and the
// onion skin. What the frame keeps of them: the actions that follow the
// active view and the two windows that serve it.

namespace pixmara::ui {

class AnimationEditorWindow;
class CAnimActions;
class CommandContext;
class OnionSkinController;

struct AnimWindows {
    CAnimActions* actions = nullptr;
    AnimationEditorWindow* editor = nullptr;
    OnionSkinController* onionSkin = nullptr;
};

AnimWindows installAnimBindings(CommandContext& context);

}  // namespace pixmara::ui
