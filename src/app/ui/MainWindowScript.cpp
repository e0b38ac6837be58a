// A script run in the editor's window (pixmara --script FILE): the same
// session as pixmara-convert --script, with the window's documents, views
// and command actions, one line per step so that each step is seen. The
// window's prompter hands every message, question and dialog to the
// script's prompter while the script runs.

#include <QCoreApplication>
#include <QStatusBar>
#include <QTimer>
#include <iostream>

#include "app/Commands.h"
#include "platform/qt/CommandRegistry.h"
#include "app/ui/DocumentWindow.h"
#include "app/ui/MainWindow.h"
#include "batch/ScriptRunner.h"
#include "view/PainterState.h"
#include "view/ui/CBitmapEditView.h"
#include "view/ui/PaintingHost.h"

namespace pixmara::ui {

// Answers the script session through the main window. Commands run by triggering the window's own
// actions, so a script step behaves like choosing the command in the window.
class WindowScriptHost final : public batch::ScriptHost {
public:
    explicit WindowScriptHost(MainWindow& window) : w_(window) {}

    PainterState& painter() override { return w_.painting().painter(); }
    // Gives nullptr when no document window is active.
    CAnimDoc* document() override {
        DocumentWindow* active = w_.activeDocumentWindow();
        return active ? &active->document() : nullptr;
    }
    // A failure comes back as a message, success as nullopt.
    std::optional<std::string> open(const std::string& path) override {
        if (!w_.openFile(path)) return "cannot open '" + path + "'";
        QCoreApplication::processEvents();  // the new window becomes the active one
        return std::nullopt;
    }
    std::optional<std::string> newDocument(int kind) override {
        if (!w_.newDocumentOfKind(kind)) return std::string("no document was made");
        QCoreApplication::processEvents();
        return std::nullopt;
    }
    void showFrame(int index) override {
        if (CBitmapEditView* view = w_.painting().activeView()) view->showFrame(index);
    }
    // A command with no action in this window is reported by name. Otherwise the action is
    // triggered, and what the action itself does is not reported back.
    std::optional<std::string> runCommand(const CommandRow& command) override {
        QAction* action = w_.commands().find(command.id);
        if (!action) return "\"" + command.name() + "\" is not in this window";
        action->trigger();
        return std::nullopt;
    }
    // Fails when no document is active. Otherwise it saves through the window's own file command
    // flow.
    bool saveAs() override {
        CAnimDoc* doc = document();
        if (!doc) return false;
        FileCommandContext context = w_.fileCommandContext();
        return saveAsCommand(*doc, context);
    }
    // Lets the painting host show the tool that a script line chose.
    void toolChanged() override { w_.painting().toolsChanged(); }
    void lineDone() override {
        if (CBitmapEditView* view = w_.painting().activeView()) view->update();
    }

private:
    MainWindow& w_;
};

namespace {

// Runs the lines on a timer and goes away when the script ends.
class ScriptPlayer final : public QObject {
public:
    // The window becomes the parent, and the window's prompter sends everything to the script
    // prompter until the destructor undoes that. The timer starts at once, so the first line runs
    // stepMs later.
    ScriptPlayer(MainWindow& window, std::string source, batch::ScriptRead read, int stepMs,
                 std::function<void(int)> done)
        : QObject(&window), window_(window), source_(std::move(source)), read_(std::move(read)),
          done_(std::move(done)) {
        window_.prompter().divertTo(&prompter_);
        timer_.setInterval(stepMs);
        connect(&timer_, &QTimer::timeout, this, &ScriptPlayer::step);
        timer_.start();
    }
    ~ScriptPlayer() override { window_.prompter().divertTo(nullptr); }

private:
    void step() {
        // A line may process events (a new window becoming active): the
        // next tick waits until this line is done.
        timer_.stop();
        // Once past the last line the script finishes. An empty script finishes on the first tick.
        if (next_ >= read_.lines.size()) return finish();
        const batch::ScriptLine& line = read_.lines[next_++];
        window_.statusBar()->showMessage(QString("Script line %1").arg(line.number));
        // A failing line is counted and printed with its line number. The session decides whether
        // the later lines still run.
        if (const auto error = session_.run(line)) {
            ++failed_;
            std::cerr << source_ << ": " << batch::ScriptError{line.number, *error}.text() << '\n';
            if (!session_.keepGoing()) return finish();
        }
        timer_.start();
    }
    void finish() {
        timer_.stop();
        // Answers prepared but never used are checked once more after the last line. An empty
        // beginLine/endLine pair lets the prompter report them, and that report counts as a
        // failure.
        if (prompter_.hasPreparedAnswers() && !read_.lines.empty()) {
            prompter_.beginLine();
            if (const auto unused = prompter_.endLine()) {
                ++failed_;
                std::cerr << source_ << ": " << batch::ScriptError{read_.lines.back().number, *unused}.text() << '\n';
            }
        }
        window_.statusBar()->showMessage(failed_ ? "Script stopped" : "Script done");
        const int status = failed_ ? batch::kScriptFailed : batch::kScriptOk;
        // done_ is moved out before deleteLater. deleteLater only deletes once control returns to
        // the event loop, so the callback runs while the player is still alive, and the prompter
        // is restored afterwards.
        auto done = std::move(done_);
        deleteLater();
        if (done) done(status);
    }

    MainWindow& window_;
    std::string source_;
    batch::ScriptRead read_;
    std::function<void(int)> done_;
    // Members are built in declaration order, so the prompter and host must come before session_,
    // which is built from them.
    batch::ScriptPrompter prompter_{std::cerr};
    WindowScriptHost host_{window_};
    batch::ScriptSession session_{host_, prompter_, commandTable()};
    QTimer timer_;
    // Index of the next line to run in read_.lines.
    size_t next_ = 0;
    // Counts failed lines and any report of unused answers. Any nonzero value gives kScriptFailed.
    int failed_ = 0;
};

}  // namespace

// A read or parse error ends here with kScriptBadUsage and no player. Otherwise the player reports
// kScriptOk or kScriptFailed through done when it finishes.
void MainWindow::runScript(const std::string& path, int stepMs, std::function<void(int)> done) {
    std::string text;
    if (const auto error = batch::readScriptText(path, text)) {
        std::cerr << "pixmara: " << *error << '\n';
        if (done) done(batch::kScriptBadUsage);
        return;
    }
    batch::ScriptRead read = batch::readScript(text);
    if (!read.ok()) {
        // Every parse error is printed, each with the script's path.
        for (const batch::ScriptError& error : read.errors) std::cerr << path << ": " << error.text() << '\n';
        if (done) done(batch::kScriptBadUsage);
        return;
    }
    // The player is parented to the window and deletes itself with deleteLater when it finishes.
    new ScriptPlayer(*this, path, std::move(read), stepMs, std::move(done));
}

}  // namespace pixmara::ui
