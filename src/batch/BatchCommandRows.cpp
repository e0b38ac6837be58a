/*
 * Lists the batch commands as one static table. Each row gives the command's id, menu text,
 * optional tip and key, and its menu with a position there. None of them needs an open document.
 * Because the array is static, the returned span stays valid after the call.
 */
#include "batch/BatchCommandRows.h"


namespace pixmara {

std::span<const CommandRow> batchCommandRows() {
    static constexpr CommandRow rows[] = {
        {.id = 33643, .text = "Batch Convert Files", .tip = "Batch Convert Files", .needsDocument = false, .menus = {{{Menu::File, 110}}}},
        {.id = 33648, .text = "Start Batch Save", .needsDocument = false, .menus = {{{Menu::BatchConvert, 10}}}},
        {.id = 33656, .text = "Batch Resize/Crop", .needsDocument = false, .menus = {{{Menu::BatchConvert, 30}}}},
        {.id = 33655, .text = "Batch Change Number Of Colours", .needsDocument = false, .menus = {{{Menu::BatchConvert, 20}}}},
        {.id = 33649, .text = "Batch Image Viewer", .needsDocument = false, .menus = {{{Menu::BatchConvert, 40}}}},
        {.id = 32751, .text = "Browse...", .keys = "F1", .tip = "Browse Files", .needsDocument = false, .menus = {{{Menu::Image, 110}}}},
    };
    return rows;
}

}  // namespace pixmara
