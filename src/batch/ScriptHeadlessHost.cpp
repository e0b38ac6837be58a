/*
 * Runs a script's documents with no window. Each opened or new document is appended to documents_,
 * and the one being worked on gets a fresh HeadlessViewLink bound to the single painter.
 * runCommand sorts a menu command by its script use and calls the matching engine flow. It passes
 * that flow services built from the host's prompter, progress, settings and random source, plus
 * callbacks that switch off the brush preview, mark compiled layer pictures stale, or show the
 * frame again through rebind. In this code documents are only appended, so a view replaced by
 * adopt never outlives the document it showed.
 */
#include "batch/ScriptHeadlessHost.h"

#include "colour/DepthConversion.h"
#include "colour/PaletteCommands.h"
#include "formats/DocumentLoad.h"
#include "layers/CompiledImage.h"
#include "layers/LayerServices.h"
#include "layers/MergeLayers.h"
#include "process/GeometryCommands.h"
#include "process/ProcessCommands.h"
#include "settings/SettingsStore.h"
#include "view/shapes/FrameRangeDialog.h"

namespace pixmara::batch {

namespace {

using Error = std::optional<std::string>;

// The redraws a process command asks for: the compiled picture of a
// layered frame is built again, and Show Frame follows the document.
class HeadlessProcessHooks final : public ProcessHooks {
public:
    explicit HeadlessProcessHooks(HeadlessViewLink& view) : view_(view) {}
    // Shows whichever frame the process command left as the document's current frame, so the view
    // follows it.
    void showFrame(CAnimDoc& doc) override { view_.showFrame(doc.currentFrame); }
    void imageChanged(CAnimDoc& doc) override { invalidateCompiledImages(doc); }

private:
    HeadlessViewLink& view_;
};

}  // namespace

// Loads the painter's settings from the store, then points the painter at the prompter, at this
// host for one-shot tools (runOneShot), and at the random source. The painter has no view until
// adopt makes one.
ScriptHeadlessHost::ScriptHeadlessHost(ScriptPrompter& prompter, SettingsStore& settings, platform::Random& random)
    : prompter_(prompter), settings_(settings), random_(random) {
    painter_.settings.load(settings_);
    painter_.prompter = &prompter_;
    painter_.commands = this;
    painter_.random = &random_;
}

ScriptHeadlessHost::~ScriptHeadlessHost() {
    view_.reset();  // lets go of the painter before the documents go
    // Unbinds the painter while the documents still exist. Members are destroyed after this body
    // in reverse declaration order, so view_ would go before documents_ in any case.
    painter_.bind(nullptr, nullptr, nullptr);
}

// Null until a document has been opened or made; after that, the document of the current view.
CAnimDoc* ScriptHeadlessHost::document() { return view_ ? &view_->document() : nullptr; }

// Takes ownership of a document and makes it the current one. The old view is reset before the new
// one is built, so it lets go of the painter before another view binds it.
void ScriptHeadlessHost::adopt(std::unique_ptr<CAnimDoc> doc) {
    // The reference is taken before the move, because doc is empty once it has been pushed into
    // documents_.
    CAnimDoc& ref = *doc;
    initPlaybackState(ref, settings_);
    documents_.push_back(std::move(doc));
    view_.reset();
    view_ = std::make_unique<HeadlessViewLink>(ref, painter_);
    // A symmetry centre of 0,0 counts as unset and is moved to the middle of the current frame: a
    // 320×200 frame gives 160,100. A document with no current frame keeps 0,0.
    if (ref.symmetryCentreX == 0 && ref.symmetryCentreY == 0)
        if (const AnimFrame* frame = ref.currentFramePtr()) {
            ref.symmetryCentreX = frame->image.Width() / 2;
            ref.symmetryCentreY = frame->image.Height() / 2;
        }
    // The view is activated only after the centre is set, so activation sees the final centre.
    view_->activate();
    painter_.ensureBrush();
}

// Shows the current frame again and re-checks the brush after a command changed frames, size or
// colours; with no view it does nothing.
void ScriptHeadlessHost::rebind() {
    if (!view_) return;
    view_->showFrame(view_->document().currentFrame);
    painter_.ensureBrush();
}

// A NotReadable fault gives "cannot open" with the fault's detail, and any other decode failure
// gives "cannot read" with its full description. On success the document is adopted and becomes
// current.
Error ScriptHeadlessHost::open(const std::string& path) {
    platform::Progress& progress = progress_;
    Decoded<std::unique_ptr<CAnimDoc>> read = readDocumentFile(path, progress);
    if (!read) {
        if (read.error().fault == DecodeFault::NotReadable)
            return "cannot open '" + path + "': " + read.error().detail;
        return "cannot read '" + path + "': " + read.error().describe();
    }
    adopt(std::move(*read));
    return std::nullopt;
}

// If BuildNewDocument fails, nothing is adopted and the current document and view stay as they
// were.
Error ScriptHeadlessHost::newDocument(int kind) {
    auto doc = std::make_unique<CAnimDoc>();
    NewDocumentContext context{settings_, prompter_, counters_, painter_.frame};
    if (!BuildNewDocument(*doc, kind, context)) return std::string("no document was made");
    painter_.tools.previewSkip = 10;
    adopt(std::move(doc));
    return std::nullopt;
}

void ScriptHeadlessHost::showFrame(int index) {
    if (view_) view_->showFrame(index);
}

// The EditHooks overload: an edit of the document in the view shows its current frame again, and
// an edit of any other document is ignored.
void ScriptHeadlessHost::showFrame(CAnimDoc& doc) {
    if (view_ && &view_->document() == &doc) view_->showFrame(doc.currentFrame);
}

void ScriptHeadlessHost::moveCursor(ScriptPoint p) {
    if (view_) view_->setCursor(Point{p.x, p.y});
}

// The open callback reports true on success, because open returns no error then; the last field is
// left empty.
FileCommandContext ScriptHeadlessHost::fileContext() {
    return FileCommandContext{prompter_, progress_, settings_,
                              [this](const std::string& path) { return !open(path); }, {}};
}

// Returns false with no document. The brush preview is switched off first, so it is not saved with
// the picture.
bool ScriptHeadlessHost::saveAs() {
    CAnimDoc* doc = document();
    if (!doc) return false;
    painter_.previewOff();
    FileCommandContext context = fileContext();
    return saveAsCommand(*doc, context);
}

// Every case returns nullopt for success or a reason that starts with the command's quoted name.
Error ScriptHeadlessHost::runCommand(const CommandRow& command) {
    CAnimDoc* doc = document();
    if (!doc || !view_) return std::string("no document");
    painter_.previewOff();  // the brush preview never goes into a command's picture
    const std::string name = "\"" + command.name() + "\"";
    switch (command.script) {
        case ScriptUse::Process: {
            // Takes the first operation whose commandId matches. The hooks and context live only
            // for this call and target the frame the view shows.
            for (const ProcessOperation& row : processOperations()) {
                if (row.commandId != command.id) continue;
                HeadlessProcessHooks hooks(*view_);
                ProcessContext context{*doc, view_->shownFrame(), prompter_, random_, settings_, hooks};
                runProcessCommand(row.op, context);
                return std::nullopt;
            }
            return name + " is not an adjustment or filter";
        }
        case ScriptUse::Geometry: {
            GeometryServices services;
            services.prompter = &prompter_;
            services.progress = &progress_;
            services.settings = &settings_;
            // Asks the script prompter through a frame range dialog built for this document's
            // frame count; a cancelled dialog gives nullopt to the geometry flow.
            services.chooseFrames = [this, doc](const std::string& title) -> std::optional<GeometryFrames> {
                FrameRangeDialog dialog(title, doc->frameCount, doc->isBatch);
                const auto choice = askFrameRange(prompter_, dialog);
                if (!choice) return std::nullopt;
                return GeometryFrames{choice->currentOnly, choice->range.first, choice->range.last};
            };
            services.eraseToolPreview = [this] { painter_.previewOff(); };
            services.changed = [this](CAnimDoc&, bool) { rebind(); };
            // An id that is none of the four below keeps Ignored. Only Failed makes the line fail,
            // so Ignored counts as success.
            GeometryResult result = GeometryResult::Ignored;
            if (command.id == 33525) result = resizeCropCommand(*doc, false, services);
            else if (command.id == 33654) result = rotateClockwiseCommand(*doc, services);
            else if (command.id == 32887) result = flipCommand(*doc, FlipDirection::Horizontal, services);
            else if (command.id == 32888) result = flipCommand(*doc, FlipDirection::Vertical, services);
            if (result == GeometryResult::Failed) return name + " failed";
            return std::nullopt;
        }
        // edit_ reports nothing back, so an edit command never fails the line here.
        case ScriptUse::Edit:
            edit_.runCommand(command.id);
            return std::nullopt;
        case ScriptUse::ColourDepth: {
            DepthConversionServices services;
            services.prompter = &prompter_;
            services.progress = &progress_;
            services.settings = &settings_;
            services.chooseFrameRange = [this](CAnimDoc& d, const std::string& title) -> std::optional<DepthRangeChoice> {
                FrameRangeDialog dialog(title, d.frameCount, d.isBatch);
                const std::optional<FrameRangeChoice> choice = askFrameRange(prompter_, dialog);
                if (!choice) return std::nullopt;
                return DepthRangeChoice{choice->currentOnly, choice->range.first, choice->range.last};
            };
            services.showCurrentFrame = [this](CAnimDoc&) { rebind(); };
            // After a depth change, a RedEye tool is swapped for Paint before the frame is shown
            // again.
            services.converted = [this](CAnimDoc&) {
                if (painter_.currentId() == ToolId::RedEye) painter_.chooseTool(ToolId::Paint);
                rebind();
            };
            changeNumberOfColours(*doc, false, services);
            return std::nullopt;
        }
        case ScriptUse::Palette: {
            AnimFrame* frame = view_->shownFrame();
            // The target is the document and the frame in view. The three callbacks switch off the
            // preview, mark compiled pictures stale, and tell the painter the colours changed.
            PaletteCommandContext context{PaletteTarget{doc, frame}, prompter_, [this] { painter_.previewOff(); },
                                          [doc] { invalidateCompiledImages(*doc); },
                                          [this] { painter_.coloursChanged(); }};
            if (command.id == 33546) orderPaletteCommand(context, PaletteOrder::LightToDark);
            else if (command.id == 33550) orderPaletteCommand(context, PaletteOrder::DarkToLight);
            else if (command.id == 33548) orderPaletteCommand(context, PaletteOrder::GroupByHue);
            else if (command.id == 33585) incrementForegroundCommand(context);
            else if (command.id == 33586) decrementForegroundCommand(context);
            else return name + " is not a palette command";
            return std::nullopt;
        }
        case ScriptUse::MergeLayers: {
            AnimFrame* frame = view_->shownFrame();
            // Checked before anything runs: no shown frame, or a frame mergeLayersEnabled rejects,
            // fails the line and leaves the document untouched.
            if (!frame || !mergeLayersEnabled(*frame)) return name + " is not available: the frame has no layers";
            LayerServices services;
            services.prompter = &prompter_;
            services.eraseToolPreview = [this] { painter_.previewOff(); };
            mergeLayers(*doc, frame, services);
            rebind();
            return std::nullopt;
        }
        case ScriptUse::Frame: {
            // command.id is cast straight to FrameCommand; frameCommandEnabled then judges it
            // against the document's present state.
            const auto frameCommand = FrameCommand(command.id);
            if (!frameCommandEnabled(*doc, frameCommand)) return name + " is not available for this document now";
            frames_.run(frameCommand, *view_);
            rebind();
            return std::nullopt;
        }
        case ScriptUse::Save: {
            FileCommandContext context = fileContext();
            if (!saveCommand(*doc, context)) return name + ": the document was not saved";
            return std::nullopt;
        }
        // The copy is made through newDocument with kNewDuplicate, so it becomes the current
        // document.
        case ScriptUse::Duplicate: return newDocument(kNewDuplicate);
        // Any other script use gets an error here rather than being run.
        default: return name + " is run by the script itself";
    }
}

}  // namespace pixmara::batch
