#pragma once
// The main window, a frame: the MDI area holding the document windows, the
// menus and tool bars built from the command table, the status bar, the
// placement of tool windows, and the exit sequence that writes the
// settings back. Each feature binds its own commands through the
// CommandContext the frame gives it.

#include <QMainWindow>
#include <QPointer>
#include <QUrl>
#include <functional>
#include <memory>
#include <vector>

#include "app/RecentFileList.h"
#include "image/CAnimDoc.h"
#include "image/NewDocument.h"
#include "image/SaveModified.h"
#include "image/ui/CommandContext.h"
#include "formats/FileCommands.h"
#include "platform/Clock.h"
#include "platform/qt/QtPrompter.h"

class QLabel;
class QMdiArea;
class QMenu;
class QAction;
class QMdiSubWindow;

namespace pixmara {
class FrameCommands;
class SettingsStore;
}

namespace pixmara::ui {

class DocumentWindow;
class CAnimActions;
class CViewActions;
class CBitmapEditView;
class PaintingHost;
class ToolbarSet;
class QtProgress;
class PaletteBarAndEditor;
struct ShellParts;
class AnimationEditorWindow;
class OnionSkinController;

class MainWindow : public QMainWindow, public CommandContext {
    Q_OBJECT
public:
    explicit MainWindow(SettingsStore& settings, QWidget* parent = nullptr);
    ~MainWindow() override;

    QMdiArea* mdiArea() const { return mdi_; }
    // The context the features' commands run in.
    QWidget& window() override { return *this; }
    CommandRegistry& commands() override { return *commands_; }
    QtPrompter& prompter() override { return prompter_; }
    QtProgress& progress() override { return *progress_; }
    SettingsStore& settings() override { return settings_; }
    NewDocumentContext newDocumentContext() override;
    CAnimDoc* adoptDocument(std::unique_ptr<CAnimDoc> doc) override;
    CAnimDoc* openFile(const std::string& path) override;
    void refreshViews(CAnimDoc& doc) override;
    // Floating tool windows hidden while the main window is minimised.
    void registerToolWindow(QWidget* window) override;
    void showStatus(const QString& text) override;

    ToolbarSet& toolbars() { return *toolbars_; }
    PaintingHost& painting() { return *painting_; }
    PaletteBarAndEditor& palettes() { return *palettes_; }
    // Opens files dropped on the window, in drop order.
    void openDroppedFiles(const QList<QUrl>& urls);
    AnimationEditorWindow& animationEditor() { return *animEditor_; }
    OnionSkinController& onionSkin() { return *onionSkin_; }
    RecentFileList& recentFiles() { return recent_; }
    const std::vector<std::unique_ptr<CAnimDoc>>& documents() const { return documents_; }
    bool isClosing() const { return closing_; }
    // Printing, quick tips and help (MainWindowShell.cpp).
    ShellParts& shell() { return *shell_; }
    void showQuickTip(bool takeFocus);
    void showHelp();

    // The New command: asks the file type, then builds the document.
    CAnimDoc* newDocument();
    // Builds a document of the given kind without asking the file type.
    CAnimDoc* newDocumentOfKind(int kind);
    // Opens a window on a document the main window takes ownership of.
    DocumentWindow* addDocument(std::unique_ptr<CAnimDoc> doc);
    // Opens a further window on a document already open.
    DocumentWindow* addWindowFor(CAnimDoc& doc);
    // Restores the saved rectangle (before the window is first shown).
    void restorePlacement();
    // Runs a script in this window, one line every stepMs milliseconds so
    // each step shows; done gets the exit status (MainWindowScript.cpp).
    void runScript(const std::string& path, int stepMs, std::function<void(int)> done = {});

    // Replaces the file loader (tests).
    std::function<std::unique_ptr<CAnimDoc>(const std::string&)> loadDocument;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool event(QEvent* event) override;

private:
    friend class WindowScriptHost;
    void registerCommands();
    void installFeatures();
    void addBatchMenu();  // MainWindowMenus.cpp
    void updateBatchMenus();
    void followActiveViewInAnimWindows(CBitmapEditView* view);
    void attachAnimWindows(CBitmapEditView* view);
    void updateAnimEditorMenus();
    void registerShellCommands();  // MainWindowShell.cpp
    void followFullScreenInMenu();
    void addNoDocumentEditMenu();  // MainWindowMenus.cpp
    void updateClipboardMenus(bool hasDocument);
    void buildStatusBar();
    void buildMenus();
    void updateMenusForDocuments();
    // The main title names the active document (its frame and path as its
    // window shows them), once.
    void updateTitle();
    // The open documents at the end of the Window menu, the active one checked.
    void fillWindowMenu();
    // A new window goes to the next cascade place that keeps it inside the area.
    void placeNewWindow(DocumentWindow* window);
    // Cascade that keeps each window's size (within the area) and wraps
    // before a window would shrink below a usable size.
    void cascadeWindows();
    void viewActivated(CBitmapEditView* view);
    DocumentWindow* activeDocumentWindow() const;
    void updateRecentFileMenu();
    void writeExitSettings();
    void onDocumentWindowClosing(DocumentWindow* window, bool& allow);
    const AnimFrame* activePaintFrame() const;
    bool hasOtherWindow(const CAnimDoc* doc, const QMdiSubWindow* except) const;
    void forgetDocumentIfUnshown(CAnimDoc* doc);
    SaveFlows saveFlows(CAnimDoc& doc);
    FileCommandContext fileCommandContext();

    SettingsStore& settings_;
    QtPrompter prompter_;
    RecentFileList recent_;
    UntitledCounters counters_;
    std::vector<std::unique_ptr<CAnimDoc>> documents_;
    QMdiArea* mdi_;
    platform::SteadyClock clock_;
    std::unique_ptr<FrameCommands> frameCommands_;
    CAnimActions* animActions_ = nullptr;
    CViewActions* viewActions_ = nullptr;
    PaintingHost* painting_ = nullptr;
    PaletteBarAndEditor* palettes_ = nullptr;
    AnimationEditorWindow* animEditor_ = nullptr;
    OnionSkinController* onionSkin_ = nullptr;
    CommandRegistry* commands_;
    ToolbarSet* toolbars_ = nullptr;
    std::unique_ptr<QtProgress> progress_;
    QList<QPointer<QWidget>> toolWindows_;
    QList<QPointer<DocumentWindow>> documentWindows_;
    QList<QPointer<QWidget>> hiddenByMinimise_;
    QMenu* fileMenu_ = nullptr;
    QMenu* batchMenu_ = nullptr;
    QMenu* toolbarsMenu_ = nullptr;
    QMenu* windowMenu_ = nullptr;
    QMenu* noDocumentEdit_ = nullptr;
    QList<QAction*> windowListActions_;
    bool settingTitle_ = false;
    QList<QMenu*> menusNeedingDocument_;
    QLabel* keyStates_[3] = {};
    QAction* recentPlaceholder_ = nullptr;
    QList<QAction*> recentActions_;
    bool closing_ = false;
    int blackInsert_ = 0;
    std::unique_ptr<ShellParts> shell_;
};

}  // namespace pixmara::ui
