#pragma once
// The clipboard commands in the window: Copy Image To Clipboard, Paste Image
// From Clipboard (as a new image) and Paste Clipboard Image Into Current
// Image. The flows live in view/ClipboardCommands.

namespace pixmara::ui {

class CommandContext;
class CommandRegistry;
class PaintingHost;

void installClipboardBindings(CommandContext& context, PaintingHost& painting);
// The paste makes a new image: with a document open its text says so.
void followDocumentsInPasteText(CommandRegistry& commands, bool hasDocument);

}  // namespace pixmara::ui
