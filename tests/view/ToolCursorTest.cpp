/*
 * Checks the pure functions that pick a tool's cursor and tool-bar check mark: toolCursorResource
 * maps a tool and a three-flag CursorState to a resource number, with 0 for Undo, and
 * showsCheckMark compares a tool with the current one.
 */
#include <gtest/gtest.h>

#include "view/ToolCursor.h"

namespace pixmara {
namespace {

TEST(ToolCursor, VariantsFollowSymmetryThenEffectsThenAnimation) {
    struct Case {
        ToolId id;
        CursorState state;
        int cursor;
    };
    const Case cases[] = {
        {ToolId::Paint, {}, 120},
        {ToolId::Paint, {true, true, true}, 293},
        {ToolId::Paint, {false, true, true}, 149},
        {ToolId::Paint, {false, false, true}, 295},
        {ToolId::UnfilledSquare, {false, true, false}, 151},
        {ToolId::UnfilledSquare, {true, true, false}, 129},
        {ToolId::UnfilledCircle, {false, true, false}, 150},
        {ToolId::Curve, {false, true, false}, 153},
        {ToolId::Line, {true, true, false}, 292},
        {ToolId::Line, {false, true, false}, 152},
        {ToolId::Spray, {true, false, false}, 294},
        {ToolId::FilledCircle, {false, true, false}, 131},
        {ToolId::SymmetryCentre, {}, 142},
        {ToolId::Undo, {}, 0},
    };
    // The tool's numeric value is streamed on failure to show which row broke.
    for (const Case& c : cases) EXPECT_EQ(toolCursorResource(c.id, c.state), c.cursor) << toInt(c.id);
}

// Only the current tool shows a mark, and Text and Colour Stencil show none even when current.
TEST(ToolCursor, CheckMarks) {
    EXPECT_TRUE(showsCheckMark(ToolId::Paint, ToolId::Paint));
    EXPECT_FALSE(showsCheckMark(ToolId::Paint, ToolId::Line));
    EXPECT_FALSE(showsCheckMark(ToolId::Text, ToolId::Text));
    EXPECT_FALSE(showsCheckMark(ToolId::ColourStencil, ToolId::ColourStencil));
}

}  // namespace
}  // namespace pixmara
