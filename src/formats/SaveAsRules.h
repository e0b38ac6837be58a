#pragma once
// What the "Save As" format dialog knows and decides: the facts about the
// document, and for a chosen format (a row of the format table) whether it
// can hold the document and what will be lost.

#include <string>

#include "formats/FileFormats.h"
#include "formats/SaveAsFacts.h"

namespace pixmara {

class CAnimDoc;

// Format choices in the order of the dialog's radio buttons.
enum SaveFormat : int {
    kFormatPmx = 0,
    kFormatBmp,
    kFormatJpg,
    kFormatGif,
    kFormatTga,
    kFormatTif,
    kFormatPng,
    kFormatIco,
    kFormatCur,
    kFormatPcx,
    kFormatWbmp,
    kFormatAvi,
};
constexpr int kSaveFormatCount = 12;
static_assert(kFormatAvi == int(FormatId::Avi), "Save As choices follow the format table");

// The format of a Save As choice.
const FileFormat& saveFormatInfo(int format);

// Computes the facts from the document's frames. The facts that need every
// frame (depthsVary and the "any" facts) stay false for a document whose
// frames are read from an AVI file on demand.
SaveAsFacts computeSaveAsFacts(const CAnimDoc& doc, bool isBatch, bool isAviDocument = false);

// The rules for one format. saveAll means "Save all anim frames seperately"
// is checked (and enabled).
SaveAsCheck checkSaveAs(const SaveAsFacts& facts, int format, bool saveAll);

// Check box 1819 is enabled for animations outside batch documents, and
// always with "JPG" chosen.
bool saveAllEnabled(const SaveAsFacts& facts, int format);
// Check box 1836 and the quality edit are shown only for "JPG".
bool customJpegShown(int format);
// Batch documents offer neither "PMX" nor the AVI choice.
bool formatOffered(const SaveAsFacts& facts, int format);
// The format selected when the dialog opens: the preselected one, or the
// first offered one when that is out of range or not offered.
int initialSaveFormat(const SaveAsFacts& facts, int preselected);

// The preselected format for a document path: by its lower-case extension,
// ".pmx" 0 ... ".avi" 11; any other path 0.
int saveFormatForPath(const std::string& path);
// The file dialog filter for a format: "BMP Files (*.bmp)|*.bmp|All Files (*.*)|*.*|".
std::string saveAsFileFilter(int format);

// The window caption, the "... contains:" line and its pictures.
std::string saveAsCaption(const SaveAsFacts& facts);
std::string contentsLine(const SaveAsFacts& facts);
Capabilities documentContents(const SaveAsFacts& facts);

}  // namespace pixmara
