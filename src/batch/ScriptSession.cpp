/*
 * Carries out each checked script line on the host's document by sending its verb to a private
 * handler. An "answer" or "set" line only changes the queued answers or the keep-going flag and
 * never opens a prompter line. Every other line runs between prompter beginLine and endLine, so
 * dialogs that the host raises are answered by handlers the verb installed. A refusal that the
 * prompter collects then fails the line even when the verb succeeded. Strokes go to the painter's
 * ToolDispatcher as a press, moves and a release, and the last point is kept for colour picking.
 */
#include "batch/ScriptSession.h"

#include <filesystem>

#include "brush/BuiltInShapes.h"
#include "formats/FileFormats.h"
#include "formats/SaveAsDialog.h"
#include "formats/SaveAsRules.h"
#include "image/NewDocument.h"
#include "image/NewDocumentDialogs.h"
#include "image/Palette.h"
#include "platform/FileIO.h"
#include "view/BrushGrabCommands.h"
#include "view/BrushTransformCommands.h"

namespace pixmara::batch {

namespace {

using Error = std::optional<std::string>;

std::string quoted(const std::string& text) { return "'" + text + "'"; }

// "pick-up-a-colour" and "Pick Up A Colour" name the same button.
std::string looseName(const std::string& text) {
    // Only hyphens and underscores become spaces, so "pick-up-a-colour" lowers to "pick up a
    // colour"; runs of spaces are kept and would not match a single space.
    std::string out = scriptLower(text);
    for (char& c : out)
        if (c == '-' || c == '_') c = ' ';
    return out;
}

// Lowers the text and drops spaces, hyphens and underscores, so "Diam 3", "diam-3" and "DIAM3" all
// become "diam3".
std::string withoutSpaces(const std::string& text) {
    std::string out;
    for (char c : scriptLower(text))
        if (c != ' ' && c != '-' && c != '_') out += c;
    return out;
}

// A remembered tool other than Paint; brush uses this to put such a tool back after the shape
// selector switched to Paint.
bool isPaintingTool(ToolId id) { return isRememberedTool(id) && id != ToolId::Paint; }

}  // namespace

// With skip 1, {"command", "Rotate", "90°"} gives "Rotate 90°"; a skip at or past the end gives an
// empty string.
std::string joinedWords(const std::vector<std::string>& words, size_t skip) {
    std::string out;
    for (size_t i = skip; i < words.size(); ++i) out += (i > skip ? " " : "") + words[i];
    return out;
}

std::optional<std::string> ScriptSession::run(const ScriptLine& line) {
    // An empty line does nothing and touches neither the prompter nor the host.
    if (line.words.empty()) return std::nullopt;
    const std::string verb = scriptLower(line.words[0]);
    // An answer is only queued for a later line, so it runs outside the beginLine/endLine bracket
    // that judges prepared answers.
    if (verb == "answer") return answer(line.words);
    if (verb == "set") {
        // Only the third word decides: if it is absent or "on", keep-going turns on, and any other
        // value turns it off.
        keepGoing_ = line.words.size() < 3 || scriptLower(line.words[2]) == "on";
        return std::nullopt;
    }
    prompter_.beginLine();
    Error error = runVerb(line.words);
    // endLine and lineDone run even when the verb failed, so every line's bracket is closed. The
    // verb's own error is reported in preference to the prompter's refusal.
    Error refusal = prompter_.endLine();
    host_.lineDone();
    if (error) return error;
    if (refusal) return refusal;
    return std::nullopt;
}

Error ScriptSession::runVerb(const std::vector<std::string>& w) {
    // Because the line is checked here, the handlers below index words and dereference parse
    // results without checking them again.
    if (const Error bad = checkScriptLine(w)) return bad;  // a line made by hand, not by the reader
    const std::string verb = scriptLower(w[0]);
    if (verb == "open") return open(w[1]);
    if (verb == "new") return newDocument(w);
    if (verb == "frame") return frame(w[1]);
    if (verb == "tool") return tool(w);
    if (verb == "brush") return brush(w);
    if (verb == "colour" || verb == "color") return colour(w[1], w[2]);
    if (verb == "drag") return stroke(w, true);
    if (verb == "click") return stroke(w, false);
    if (verb == "keys") return keys(w[1]);
    if (verb == "save") return save(w[1]);
    // Text that parses as an integer from 1 to 65535 is looked up as a command ID, and any other
    // text by its menu text.
    if (verb == "command") {
        const std::string text = joinedWords(w, 1);
        const auto id = parseScriptInt(text, 1, 65535);
        const CommandRow* found = id ? commands_.findById(*id) : commands_.findByText(text);
        if (!found) return "unknown menu command " + quoted(text);
        return command(*found);
    }
    return "unknown command " + quoted(w[0]);
}

Error ScriptSession::needDocument() {
    // Two cases are told apart: no document at all, and a document whose painter has no current
    // frame.
    if (!host_.document()) return std::string("no document: open a file or make a new one first");
    if (!host_.painter().frame) return std::string("the document has no frame to work on");
    return std::nullopt;
}

Error ScriptSession::open(const std::string& path) {
    // A folder and a missing file get their own reasons before the host tries to open the path.
    if (platform::folderExists(path)) return "cannot open " + quoted(path) + ": it is a folder";
    if (!platform::fileExists(path)) return "cannot open " + quoted(path) + ": no such file";
    return host_.open(path);
}

Error ScriptSession::newDocument(const std::vector<std::string>& w) {
    const bool animation = scriptLower(w[1]) == "animation";
    const int width = *parseScriptInt(w[2], 1, kScriptCoordinateLimit);
    const int height = *parseScriptInt(w[3], 1, kScriptCoordinateLimit);
    const std::string colours = scriptLower(w[4]);
    const int frames = animation ? *parseScriptInt(w[5], 1, 1000) : 1;
    // The same bound the file readers keep: no script can ask for gigabytes.
    const uint64_t pixels = uint64_t(width) * uint64_t(height);
    if (pixels > (uint64_t(1) << 28) || pixels * uint64_t(frames) > (uint64_t(1) << 30))
        return "too large: " + std::to_string(width) + " x " + std::to_string(height) + " x " +
               std::to_string(frames) + " frames";
    // Maps the colours word to the dialog's choice: "256" gives 0, "16" gives 1, "2" gives 2, and
    // any other word gives 3.
    const int colourChoice = colours == "256" ? 0 : colours == "16" ? 1 : colours == "2" ? 2 : 3;
    // On an image line, the layers flag depends only on whether a sixth word is present; its value
    // is not read.
    const bool layers = !animation && w.size() == 6;
    // Handlers fill the New dialogs in place of a user, each first checking that the dialog is of
    // the expected type; values are captured by copy.
    prompter_.handleDialog("New Image", [=](platform::HumbleDialog& dialog) {
        auto* d = dynamic_cast<NewImageDialog*>(&dialog);
        if (!d) return false;
        d->sizeChoice = NewImageDialog::kCustomSize;
        d->width = std::to_string(width);
        d->height = std::to_string(height);
        d->colours = colourChoice;
        d->layers = layers;
        return true;
    });
    prompter_.handleDialog("New Animation Sequence", [=](platform::HumbleDialog& dialog) {
        auto* d = dynamic_cast<NewAnimationDialog*>(&dialog);
        if (!d) return false;
        d->frames = std::to_string(frames);
        return true;
    });
    return host_.newDocument(animation ? kNewAnimation : kNewImage);
}

Error ScriptSession::frame(const std::string& number) {
    if (Error e = needDocument()) return e;
    CAnimDoc& doc = *host_.document();
    const int n = *parseScriptInt(number, 1, kScriptCoordinateLimit);
    // n counts from 1, so on a 2-frame document frame 3 is refused and frame 1 becomes index 0.
    if (n > doc.frameCount)
        return "no frame " + std::to_string(n) + ": the document has " + std::to_string(doc.frameCount) +
               (doc.frameCount == 1 ? " frame" : " frames");
    // The document's current frame and the host's view both move, so later strokes paint on that
    // frame.
    doc.currentFrame = n - 1;
    host_.showFrame(n - 1);
    return std::nullopt;
}

Error ScriptSession::tool(const std::vector<std::string>& w) {
    if (Error e = needDocument()) return e;
    // Only rows marked ScriptUse::Tool are compared, by looseName. When nothing matches, the loop
    // has passed every tool row, so the message lists them all.
    const std::string name = looseName(joinedWords(w, 1));
    std::string names;
    for (const CommandRow& c : commands_.rows()) {
        if (c.script != ScriptUse::Tool) continue;
        if (looseName(c.name()) == name) return command(c);
        names += (names.empty() ? "" : ", ") + scriptLower(c.name());
    }
    return "unknown tool " + quoted(joinedWords(w, 1)) + "; the tools are " + names;
}

Error ScriptSession::brush(const std::vector<std::string>& w) {
    if (Error e = needDocument()) return e;
    PainterState& painter = host_.painter();
    const std::string name = withoutSpaces(joinedWords(w, 1));
    // The tool in use before the brush changes is noted so that the code below can hand back to
    // it.
    const ToolId before = painter.currentId();
    if (name == "singlepixel") {
        painter.useSinglePixelBrush();
    } else if (name == "restore") {
        painter.restorePreviousBrush();
    } else {
        // If two labels reduce to the same text, the last one in the list wins, because the loop
        // does not stop at a match.
        const BuiltInShape* found = nullptr;
        std::string names;
        for (const BuiltInShape& shape : builtInShapes()) {
            if (withoutSpaces(shape.label) == name) found = &shape;
            names += (names.empty() ? "\"" : ", \"") + std::string(shape.label) + "\"";
        }
        if (!found) return "unknown brush " + quoted(joinedWords(w, 1)) + "; the brushes are " + names;
        painter.chooseShape(found->buttonId);
    }
    // The selector hands over to Paint; a script keeps the painting tool it chose.
    if (isPaintingTool(before) && painter.currentId() == ToolId::Paint) painter.chooseTool(before);
    // The host is told in every case, so the window's buttons follow both the brush and any tool
    // that was put back.
    host_.toolChanged();
    return std::nullopt;
}

Error ScriptSession::colour(const std::string& which, const std::string& value) {
    if (Error e = needDocument()) return e;
    CAnimDoc& doc = *host_.document();
    PainterState& painter = host_.painter();
    // Any word other than "foreground" selects the background. index refers into the document, so
    // assigning to it changes the document directly.
    const bool foreground = scriptLower(which) == "foreground";
    uint8_t& index = foreground ? doc.foreground : doc.background;
    const uint8_t other = foreground ? doc.background : doc.foreground;
    // A word that parses as 0 to 255 is a palette index; anything else is taken as #rrggbb, which
    // the reader has already checked.
    if (const auto n = parseScriptInt(value, 0, 255)) {
        // On a palette picture the index must be below the palette size, so 16 is refused on a
        // 16-colour picture; on true colour any index from 0 to 255 passes.
        if (!painter.editingTrueColour() && *n >= painter.paletteColourCount())
            return "no colour " + std::to_string(*n) + ": the picture has " +
                   std::to_string(painter.paletteColourCount()) + " colours";
        if (*n == other) return "the foreground and background colours must differ (both would be " + value + ")";
        index = uint8_t(*n);
    } else {
        if (!painter.editingTrueColour())
            return "a colour " + value + " needs a true-colour picture; give a palette index instead";
        const uint32_t c = *parseScriptColour(value);
        // On true colour, it is the table colours at the two indexes that must differ, not the
        // indexes themselves.
        if (doc.trueColourTable[other] == c)
            return "the foreground and background colours must differ (both would be " + value + ")";
        // A #rrggbb value replaces the table entry at the current index; the index itself does not
        // move.
        doc.trueColourTable[index] = c;
    }
    painter.coloursChanged();
    return std::nullopt;
}

Error ScriptSession::stroke(const std::vector<std::string>& w, bool drag) {
    if (Error e = needDocument()) return e;
    PainterState& painter = host_.painter();
    // An optional left or right word moves the first point to word 2; without it, the left button
    // is used.
    size_t first = 1;
    unsigned button = kLeftButton;
    if (scriptLower(w[1]) == "right" || scriptLower(w[1]) == "left") {
        if (scriptLower(w[1]) == "right") button = kRightButton;
        first = 2;
    }
    const COXDIB* image = painter.editedImage();
    if (!image) return std::string("the frame has no picture to paint on");
    std::vector<ScriptPoint> points;
    for (size_t i = first; i < w.size(); ++i) {
        const ScriptPoint p = *parseScriptPoint(w[i]);
        // Points may lie up to kOutsideLimit pixels beyond each edge; on a 100-pixel-wide image, x
        // from -4096 to 4195 passes and 4196 is refused.
        if (p.x < -kOutsideLimit || p.y < -kOutsideLimit || p.x >= image->Width() + kOutsideLimit ||
            p.y >= image->Height() + kOutsideLimit)
            return "the point " + w[i] + " is more than " + std::to_string(kOutsideLimit) +
                   " pixels outside the picture";
        points.push_back(p);
    }
    ToolDispatcher& tools = painter.tools;
    // A click presses at the first point and releases at the last with no moves between, while a
    // drag also moves through every point in between.
    host_.moveCursor(points.front());
    tools.down(button, points.front().x, points.front().y);
    if (drag)
        for (size_t i = 1; i < points.size(); ++i) {
            host_.moveCursor(points[i]);
            tools.move(button, points[i].x, points[i].y);
        }
    tools.up(0, points.back().x, points.back().y);
    // The release point is kept for the PickColour commands that run later.
    last_ = points.back();
    host_.toolChanged();  // Pick Up A Colour hands back to the tool before it
    return std::nullopt;
}

Error ScriptSession::keys(const std::string& key) {
    // A key runs through command like a menu choice, so the WindowOnly refusal and the document
    // check apply to it too.
    const CommandRow* found = commands_.findByKey(key);
    if (!found) return "no command has the key " + quoted(key);
    return command(*found);
}

Error ScriptSession::command(const CommandRow& c) {
    // WindowOnly is refused before the document check, so this reason is given even with no
    // document open; the row's own hint is used when it has one.
    if (c.script == ScriptUse::WindowOnly)
        return "\"" + c.name() + "\" is not available in a script: " + (c.scriptHint ? c.scriptHint : kNeedsWindowHint);
    if (Error e = needDocument()) return e;
    PainterState& painter = host_.painter();
    // Rows for tools, brushes, brush transforms and colour picking are carried out here on the
    // painter; every other use goes to the host's runCommand.
    switch (c.script) {
        case ScriptUse::Tool:
            painter.chooseTool(ToolId(c.id));
            host_.toolChanged();
            return std::nullopt;
        case ScriptUse::Brush:
            // Brush rows are told apart by command ID, and any ID not listed here falls to
            // singleColour.
            if (c.id == 33639) painter.chooseTool(ToolId::Paint);
            else if (c.id == 33583) painter.useSinglePixelBrush();
            else if (c.id == 33582) painter.restorePreviousBrush();
            else painter.singleColour();
            host_.toolChanged();
            return std::nullopt;
        case ScriptUse::BrushTransform: return brushTransform(c);
        case ScriptUse::PickColour:
            // The pick uses last_, the point of the last drag or click, which is 0,0 before any
            // stroke.
            painter.pickColourUnderCursor(c.id == 33658, Point{last_.x, last_.y});
            return std::nullopt;
        default: return host_.runCommand(c);
    }
}

Error ScriptSession::brushTransform(const CommandRow& c) {
    PainterState& painter = host_.painter();
    // The commands check their own guards and say why they refuse; the
    // script stops there.
    const auto refused = [&c] { return "\"" + c.name() + "\" was refused"; };
    // done stays true for the commands that report nothing; the start and copy commands return
    // whether they took effect.
    bool done = true;
    switch (c.id) {
        case 33503:
        case 33505:
        case 33502:
            // Flip and rotate are guarded with false and double and halve with true; a refusal
            // returns before the host hears of any change.
            if (refuseBrushTransform(painter, false)) return refused();
            if (c.id == 33502) rotateBrush90Command(painter);
            else flipBrushCommand(painter, c.id == 33503 ? BrushFlip::Horizontal : BrushFlip::Vertical);
            break;
        case 33532:
        case 33533:
            if (refuseBrushTransform(painter, true)) return refused();
            if (c.id == 33532) doubleBrushCommand(painter);
            else halveBrushCommand(painter);
            break;
        case 33552: painter.enlargeBrush(); break;
        case 33553: painter.shrinkBrush(); break;
        case 33529: done = startBrushStretch(painter); break;
        case 33530: done = startBrushHandle(painter); break;
        case 33531: done = startBrushRotate(painter); break;
        case 33662: done = copyWholeImageIntoBrush(painter); break;
        default: return "\"" + c.name() + "\" is not a brush command";
    }
    host_.toolChanged();
    // The host is told of the change even when a start command returned false, and then the line
    // fails.
    return done ? std::nullopt : Error(refused());
}

Error ScriptSession::answer(const std::vector<std::string>& w) {
    // The second word chooses a button answer; any other word makes this a dialog answer, with the
    // dialog's name in the third word.
    const std::string what = scriptLower(w[1]);
    if (what == "yes") prompter_.prepareAnswer(platform::Answer::Yes);
    else if (what == "no") prompter_.prepareAnswer(platform::Answer::No);
    else if (what == "ok") prompter_.prepareAnswer(platform::Answer::Ok);
    else if (what == "cancel") prompter_.prepareAnswer(platform::Answer::Cancel);
    else {
        // It is a cancel only when "cancel" is the fourth and last word. Otherwise each word from
        // the fourth on is split at its first "=" into a key and a value.
        const bool cancel = w.size() == 4 && scriptLower(w[3]) == "cancel";
        DialogSettings settings;
        if (!cancel)
            for (size_t i = 3; i < w.size(); ++i) {
                const auto eq = w[i].find('=');
                settings.emplace_back(w[i].substr(0, eq), w[i].substr(eq + 1));
            }
        // The answer is only queued; it takes effect when a later line raises that dialog.
        prompter_.prepareDialog(w[2], std::move(settings), cancel);
    }
    return std::nullopt;
}

Error ScriptSession::save(const std::string& path) {
    if (Error e = needDocument()) return e;
    // The format comes from the path's extension and must be offered by Save As and writable; the
    // message lists the first extension of each such format.
    const FileFormat* format = formatForPath(path);
    if (!format || format->saveAsChoice() < 0 || !format->writable()) {
        std::string names;
        for (const FileFormat& f : fileFormats())
            if (f.saveAsChoice() >= 0 && f.writable()) names += (names.empty() ? "" : ", ") + std::string(f.extensions[0]);
        return "cannot save " + quoted(path) + ": the name must end in the extension of a format (" + names + ")";
    }
    const std::string folder = platform::folderOf(path);
    // A path with no folder part needs no check here, while a named folder must already exist.
    if (!folder.empty() && !platform::folderExists(folder)) return "cannot save " + quoted(path) + ": no such folder";
    std::error_code ec;
    // The path is made absolute and normalised before it is handed to the file dialog.
    const std::string absolute = std::filesystem::absolute(path, ec).lexically_normal().string();
    const int choice = format->saveAsChoice();
    ScriptPrompter& prompter = prompter_;
    prompter_.handleDialog("Save As", [choice, &prompter](platform::HumbleDialog& dialog) {
        auto* d = dynamic_cast<SaveAsFormatDialog*>(&dialog);
        if (!d) return false;
        // A format the document cannot take is reported as a Save As warning, and the handler
        // declines the dialog.
        if (!formatOffered(d->facts, choice)) {
            prompter.message("Save As", std::string(saveFormatInfo(choice).name) + " is not offered for this document",
                             platform::Icon::Warning);
            return false;
        }
        const SaveAsCheck check = checkSaveAs(d->facts, choice, false);
        if (!check.possible) {
            prompter.message("Save As", check.text, platform::Icon::Warning);
            return false;
        }
        // A save that is possible but carries a caution passes the text on as a note and goes
        // ahead.
        if (!check.text.empty()) prompter.note("Save As: " + check.text);
        d->format = choice;
        // Only this document is saved, because saveAll is turned off.
        d->saveAll = false;
        return true;
    });
    prompter_.handleDialog("File Dialog", [absolute](platform::HumbleDialog& dialog) {
        auto* d = dynamic_cast<FileDialogRequest*>(&dialog);
        if (!d) return false;
        d->paths = {absolute};
        return true;
    });
    // saveAs gives only a bool, so the fallback reason names the path alone.
    if (host_.saveAs()) return std::nullopt;
    return "cannot save " + quoted(path);
}

}  // namespace pixmara::batch
