#include "app/Commands.h"

#include "anim/AnimCommandRows.h"
#include "app/FrameCommandRows.h"
#include "batch/BatchCommandRows.h"
#include "brush/BrushCommandRows.h"
#include "colour/ColourCommandRows.h"
#include "formats/FileCommandRows.h"
#include "layers/LayerCommandRows.h"
#include "process/ProcessCommandRows.h"
#include "view/PaintingCommandRows.h"

namespace pixmara {

const CommandTable& commandTable() {
    // A text two commands share finds the earlier row: the image's flips
    // and quarter turn come before the brush's, Edit's Undo before the
    // tool-bar Undo.
    static const CommandTable table = [] {
        CommandTable t;
        for (auto rows : {fileCommandRows(), frameCommandRows(), paintingCommandRows(), colourCommandRows(),
                          layerCommandRows(), processCommandRows(), animCommandRows(), brushCommandRows(),
                          batchCommandRows()})
            t.add(rows);
        return t;
    }();
    return table;
}

}  // namespace pixmara
