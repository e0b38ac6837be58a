#pragma once
// The Save As rules of each format: a refusal, or the notes on what will be
// lost, from the facts about the document. The table of formats names them.

#include "formats/SaveAsFacts.h"

namespace pixmara::saveas {

SaveAsCheck checkPmx(const SaveAsFacts& facts, bool saveAll);
SaveAsCheck checkBmp(const SaveAsFacts& facts, bool saveAll);
SaveAsCheck checkJpg(const SaveAsFacts& facts, bool saveAll);
SaveAsCheck checkGif(const SaveAsFacts& facts, bool saveAll);
SaveAsCheck checkTga(const SaveAsFacts& facts, bool saveAll);
SaveAsCheck checkTif(const SaveAsFacts& facts, bool saveAll);
SaveAsCheck checkPng(const SaveAsFacts& facts, bool saveAll);
SaveAsCheck checkIco(const SaveAsFacts& facts, bool saveAll);
SaveAsCheck checkCur(const SaveAsFacts& facts, bool saveAll);
SaveAsCheck checkPcx(const SaveAsFacts& facts, bool saveAll);
SaveAsCheck checkWbmp(const SaveAsFacts& facts, bool saveAll);
SaveAsCheck checkAvi(const SaveAsFacts& facts, bool saveAll);

}  // namespace pixmara::saveas
