#pragma once
// What the layer operations need from the rest of the program: the user's
// answers and the views. The undo ring they tell directly (image/Undo.h):
// whenever an image moves to another object (the picture becoming layer 0,
// a single layer becoming the picture again, layers moving in the list, two
// layers exchanging images) or goes (a deleted layer or alpha channel).

#include <functional>

namespace pixmara {

namespace platform {
class Prompter;
}

struct LayerServices {
    platform::Prompter* prompter = nullptr;  // messages and questions
    std::function<void()> updateAllViews;    // repaint every view of the document
    std::function<void()> eraseToolPreview;  // take the brush preview off the image

    void viewsChanged() const {
        if (updateAllViews) updateAllViews();
    }
};

}  // namespace pixmara
