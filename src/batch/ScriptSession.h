#pragma once
// Runs the lines of a script (ScriptReader.h) on documents: open, new,
// frame, tool, brush, colour, drag, click, keys, command, answer, save and
// set keep-going. Painting goes through the painter's tool dispatch as the
// mouse does; menu commands run through the same engine flows as the
// window's (the command table, platform/CommandTable.h). Where the work is done is the host's
// business: without a window (ScriptHeadlessHost.h) or in the editor's
// window, which shows each step.

#include <optional>
#include <string>

#include "batch/ScriptPrompter.h"
#include "batch/ScriptReader.h"
#include "image/CAnimDoc.h"
#include "platform/CommandTable.h"
#include "view/PainterState.h"

namespace pixmara::batch {

// What a session drives.
class ScriptHost {
public:
    virtual ~ScriptHost() = default;
    virtual PainterState& painter() = 0;
    // The document the script works on; nullptr before open or new.
    virtual CAnimDoc* document() = 0;
    // Opens a file as the document to work on; the reason when it cannot.
    virtual std::optional<std::string> open(const std::string& path) = 0;
    // Builds a document of a NewDocumentKind through the New dialogs (the
    // session answers them); the reason when none was made.
    virtual std::optional<std::string> newDocument(int kind) = 0;
    // Show Frame: the view shows the frame and the tools paint on it.
    virtual void showFrame(int index) = 0;
    // Runs a menu command of one of the engine uses (not Tool, Brush,
    // PickColour or WindowOnly, which the session runs itself); the reason
    // when it did not run.
    virtual std::optional<std::string> runCommand(const CommandRow& command) = 0;
    // Save As of the document (the session answers its dialogs).
    virtual bool saveAs() = 0;
    // The cursor is at this image point (before each event of a stroke).
    virtual void moveCursor(ScriptPoint) {}
    // The tool or brush changed (the window's buttons follow); each line done.
    virtual void toolChanged() {}
    virtual void lineDone() {}
};

class ScriptSession {
public:
    // commands: the program's command table, where "command" and "keys" find
    // what they name.
    ScriptSession(ScriptHost& host, ScriptPrompter& prompter, const CommandTable& commands)
        : host_(host), prompter_(prompter), commands_(commands) {}

    // Runs one line; the reason when it failed (the line number is the
    // runner's to add).
    std::optional<std::string> run(const ScriptLine& line);

    bool keepGoing() const { return keepGoing_; }
    // The point of the last drag or click: "C" picks the colour there.
    ScriptPoint lastPoint() const { return last_; }

    // The furthest a stroke may reach outside the image, in pixels.
    static constexpr int kOutsideLimit = 4096;

private:
    std::optional<std::string> runVerb(const std::vector<std::string>& words);
    std::optional<std::string> open(const std::string& path);
    std::optional<std::string> newDocument(const std::vector<std::string>& words);
    std::optional<std::string> frame(const std::string& number);
    std::optional<std::string> tool(const std::vector<std::string>& words);
    std::optional<std::string> brush(const std::vector<std::string>& words);
    std::optional<std::string> colour(const std::string& which, const std::string& value);
    std::optional<std::string> stroke(const std::vector<std::string>& words, bool drag);
    std::optional<std::string> keys(const std::string& key);
    std::optional<std::string> command(const CommandRow& command);
    std::optional<std::string> brushTransform(const CommandRow& command);
    std::optional<std::string> answer(const std::vector<std::string>& words);
    std::optional<std::string> save(const std::string& path);
    std::optional<std::string> needDocument();

    ScriptHost& host_;
    ScriptPrompter& prompter_;
    const CommandTable& commands_;
    bool keepGoing_ = false;
    ScriptPoint last_;
};

// The words after the first `skip` joined by spaces ("Rotate 90° Clockwise"
// may be written without quotes).
std::string joinedWords(const std::vector<std::string>& words, size_t skip);

}  // namespace pixmara::batch
