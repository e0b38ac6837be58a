#pragma once
// The windows of batch conversion: the file list in its batch form
// ("Batch Convert", dialog 161), "Save Animation Frames Seperately"
// (dialog 166) and "File Already Exists" (dialog 133).

#include <QWidget>

#include "batch/BatchFileList.h"
#include "batch/FramesSave.h"
#include "batch/FramesSaveDialog.h"

namespace pixmara::ui {

class QtPrompter;

bool runBatchFileListWindow(BatchFileListDialog& dialog, QWidget* parent);
bool runFramesSaveWindow(FramesSaveDialog& dialog, QWidget* parent);
bool runFileExistsWindow(FileExistsDialog& dialog, QWidget* parent);

void registerBatchWindows(QtPrompter& prompter);

}  // namespace pixmara::ui
