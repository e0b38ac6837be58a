#pragma once
// What a feature's commands reach of the window they run in: the command
// registry to bind them in, the dialogs' prompter, progress, settings, and
// the few things only the frame can do
// (open a window on a new document, redraw a document's views, keep a tool
// window with the frame). The main frame implements it; a feature's window
// code sees this and its own parts, never the frame.

#include <QString>
#include <memory>
#include <string>

class QWidget;

namespace pixmara {
class CAnimDoc;
class SettingsStore;
struct NewDocumentContext;
}  // namespace pixmara

namespace pixmara::ui {

class CommandRegistry;
class QtProgress;
class QtPrompter;

class CommandContext {
public:
    virtual ~CommandContext() = default;

    // The frame: parent of the feature's dialogs and tool windows.
    virtual QWidget& window() = 0;
    virtual CommandRegistry& commands() = 0;
    virtual QtPrompter& prompter() = 0;
    virtual QtProgress& progress() = 0;
    virtual SettingsStore& settings() = 0;

    // What the New flows need: settings, prompter, the untitled counters
    // and the frame the tools paint on.
    virtual NewDocumentContext newDocumentContext() = 0;
    // Opens a window on a new document and takes it over.
    virtual CAnimDoc* adoptDocument(std::unique_ptr<CAnimDoc> doc) = 0;
    // Opens a file as a document; null when it did not open.
    virtual CAnimDoc* openFile(const std::string& path) = 0;
    // Every view of the document shows its current frame again.
    virtual void refreshViews(CAnimDoc& doc) = 0;
    // A floating tool window: hidden with the frame when it is minimised,
    // and the keyboard returns to the picture when it closes.
    virtual void registerToolWindow(QWidget* window) = 0;
    virtual void showStatus(const QString& text) = 0;
};

}  // namespace pixmara::ui
