// Text: strokes of text stamps, like Paint with the text in place of the
// brush. A click stamps the text once, a drag at every point of the path;
// the right button paints the letters' shape in the background colour.
// Choosing the tool shows "Text Options" (TextCommands.h).

#include "view/ToolContext.h"
#include "view/tools/PaintingTools.h"

namespace pixmara {

namespace {

ToolTraits textTraits() {
    ToolTraits t;
    t.paints = t.blockedWhilePlaying = t.guardsActivation = true;
    t.undo = UndoAt::Down;
    t.textPreview = t.stampsText = true;
    t.cursor = {136};
    t.prompt = "Type text onto the image. Right click for text options";
    return t;
}

class TextTool final : public Tool {
public:
    TextTool() : Tool(ToolId::Text, textTraits()) {}

    void down(ToolContext& context, Point p) override { context.segment(p, p, context.buttonColour(), true); }

    void drag(ToolContext& context, Point p) override {
        context.segment(last, p, context.buttonColour(), true);
        last = p;
    }
};

}  // namespace

std::unique_ptr<Tool> makeTextTool() { return std::make_unique<TextTool>(); }

}  // namespace pixmara
