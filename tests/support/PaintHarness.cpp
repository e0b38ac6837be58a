/*
 * Drives the real painting state without a window: the constructor makes one frame, centres the
 * symmetry point on it, wires the harness in as the state's prompter owner, undo recorder, command
 * host and observer, and binds the state to the frame with the harness as its view. show rebinds
 * the same way after changing the current frame, and Undo's Show Frame hook calls it. Each event
 * stores the cursor before dispatching to state.tools. The pixel helpers read and write the
 * frame's edited image, so they follow a current layer or alpha plane.
 */
#include "support/PaintHarness.h"

#include "image/Undo.h"

namespace pixmara::test {

// Counts the call, then shows and binds whatever frame the document now calls current, as after an
// Undo that moved to the step's frame.
void HarnessEditHooks::showFrame(CAnimDoc& doc) {
    ++showFrames;
    h.show(doc.currentFrame);
}

void PaintHarness::addFrames(int n) {
    const COXDIB& first = doc.frames.front()->image;
    const uint8_t depth = doc.frames.front()->depth;
    for (int i = 0; i < n; ++i) {
        // Each new frame copies the first frame's bit count, size and nominal depth, not its
        // pixels.
        AnimFrame* f = doc.CreateFrames(1);
        f->image.Create(first.GetBitCount(), first.Width(), first.Height());
        f->depth = depth;
        f->width = first.Width();
        f->height = first.Height();
    }
}

void PaintHarness::show(int index) {
    doc.currentFrame = index;
    // An index with no frame still becomes the document's current one, but the harness keeps its
    // old frame; the state is rebound in both cases.
    if (AnimFrame* f = doc.FrameAt(index)) frame = f;
    state.bind(&doc, frame, this);
}

void PaintHarness::record(CAnimDoc& d, AnimFrame& f, COXDIB& image) {
    // Counted before recording, so a recording the ring turns down still counts.
    ++undoSteps;
    recordUndoStep(d, &f, image);
}

void PaintHarness::recordUnchanged(CAnimDoc& d, AnimFrame& f) {
    ++undoSteps;
    ++unchangedSteps;
    recordUnchangedUndoStep(d, &f);
}

PaintHarness::PaintHarness(int depth, int width, int height) {
    frame = doc.CreateFrames(1);
    // Depths 1, 4 and 8 all get an 8-bit image; only the frame's nominal depth tells them apart.
    frame->image.Create(depth == 24 ? 24 : 8, width, height);
    frame->depth = uint8_t(depth);
    frame->width = width;
    frame->height = height;
    // For the default 64 x 64 the centre is (32, 32); an odd width such as 65 also gives 32.
    doc.symmetryCentreX = width / 2;
    doc.symmetryCentreY = height / 2;
    // The hosts are wired before the first bind.
    state.prompter = &prompter;
    state.undoRecorder = this;
    state.commands = this;
    state.observer = this;
    state.bind(&doc, frame, this);
}

void PaintHarness::down(int x, int y, unsigned buttons, unsigned keys) {
    // Set first so that cursorWindow, asked during the tool's handling, returns this event's
    // point.
    cursor = {x, y};
    state.tools.down(buttons | keys, x, y);
}

void PaintHarness::moveTo(int x, int y, unsigned buttons, unsigned keys) {
    cursor = {x, y};
    state.tools.move(buttons | keys, x, y);
}

void PaintHarness::up(int x, int y, unsigned keys) {
    cursor = {x, y};
    // The release carries only keys: no button is held any more.
    state.tools.up(keys, x, y);
}

void PaintHarness::click(int x, int y, unsigned buttons) {
    down(x, y, buttons);
    up(x, y);
}

void PaintHarness::stroke(const std::vector<Point>& points, unsigned buttons) {
    // An empty list sends nothing; one point gives a down and an up at the same place.
    if (points.empty()) return;
    down(points.front().x, points.front().y, buttons);
    for (size_t i = 1; i < points.size(); ++i) moveTo(points[i].x, points[i].y, buttons);
    up(points.back().x, points.back().y);
}

uint32_t PaintHarness::pixel(int x, int y) const {
    const COXDIB& im = frame->editedImage();
    if (im.GetBitCount() == 24) {
        const uint8_t* p = im.Row(y) + x * 3;
        // 24-bit rows hold blue, green, red; the result packs them with red in the low byte.
        // Callers keep x and y inside the image.
        return makeColour(p[2], p[1], p[0]);
    }
    return im.Row(y)[x];
}

void PaintHarness::setPixel(int x, int y, uint32_t value) {
    COXDIB& im = frame->editedImage();
    if (im.GetBitCount() == 24) {
        uint8_t* p = im.Row(y) + x * 3;
        // The reverse of pixel: the colour reference is unpacked into blue, green, red order.
        p[0] = colourBlue(value), p[1] = colourGreen(value), p[2] = colourRed(value);
    } else {
        im.Row(y)[x] = uint8_t(value);
    }
}

void PaintHarness::fill(uint32_t value) {
    for (int y = 0; y < image().Height(); ++y)
        for (int x = 0; x < image().Width(); ++x) setPixel(x, y, value);
}

std::vector<Point> PaintHarness::pointsWith(uint32_t value) const {
    std::vector<Point> out;
    const COXDIB& im = frame->editedImage();
    for (int y = 0; y < im.Height(); ++y)
        for (int x = 0; x < im.Width(); ++x)
            if (pixel(x, y) == value) out.push_back({x, y});
    return out;
}

void PaintHarness::installBrush(const std::vector<std::vector<uint32_t>>& rows) {
    const bool trueColour = state.editingTrueColour();
    // The width comes from the first row, so every row should be as long; no rows give a 0 x 0
    // brush.
    const int h = int(rows.size()), w = h ? int(rows[0].size()) : 0;
    std::vector<uint8_t> pixels;
    for (const auto& row : rows)
        for (uint32_t v : row) {
            if (trueColour) {
                pixels.push_back(colourRed(v));
                pixels.push_back(colourGreen(v));
                pixels.push_back(colourBlue(v));
            } else {
                pixels.push_back(uint8_t(v));
            }
        }
    const BrushColours c = brushColoursOf(doc);
    state.previewOff();
    // The handle values are w / 2 + 1 and h / 2 + 1, e.g. 2 and 2 for a 3 x 3 brush; the preview
    // is taken off before the brush changes.
    state.brush.install(trueColour, {pixels}, w, h, w / 2 + 1, h / 2 + 1, std::nullopt,
                        transparentValue(trueColour, c));
}

}  // namespace pixmara::test
