#pragma once
// What the layer operations need from the rest of the program: the user's
// answers, the undo ring's references to images, and the views.

#include <functional>

#include "image/COXDIB.h"

namespace pixmara {

namespace platform {
class Prompter;
}

// Implemented by the undo ring. Undo steps remember the image object they
// were recorded from; when the layer code moves an image to another object
// (the picture becoming layer 0, a single layer becoming the picture again,
// layers moving in the list, two layers exchanging images) it tells the
// ring, which then points every step that referred to `from` at `to`.
// `to` is nullptr when the image is gone (a deleted layer or alpha channel);
// such steps are then skipped as "image disappeared".
// Calls arrive one at a time and in an order that is safe to apply one
// after the other.
class ImageReferenceRedirector {
public:
    virtual ~ImageReferenceRedirector() = default;
    virtual void redirectImageReferences(const COXDIB* from, COXDIB* to) = 0;
};

struct LayerServices {
    platform::Prompter* prompter = nullptr;            // messages and questions
    ImageReferenceRedirector* references = nullptr;    // the document's undo ring
    std::function<void()> updateAllViews;              // repaint every view of the document
    std::function<void()> eraseToolPreview;            // take the brush preview off the image

    void redirect(const COXDIB* from, COXDIB* to) const {
        if (references && from != to) references->redirectImageReferences(from, to);
    }
    void viewsChanged() const {
        if (updateAllViews) updateAllViews();
    }
};

}  // namespace pixmara
