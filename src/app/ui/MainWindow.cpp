/*
 * Builds and runs the main frame. The constructor makes the MDI area, registers the prompter's
 * dialogs, creates the painting host, binds the commands, installs the features and then builds
 * the status bar, tool bars and menus. Menus are filled from commands already bound, and tool bars
 * exist before the menus add their toggle items. The frame owns the documents in documents_. Each
 * DocumentWindow refers to one document, several windows may share it, and it is dropped only once
 * no window shows it. updateMenusForDocuments shows or hides the document menus as windows come
 * and go, and closeEvent writes the settings before asking every window to close.
 */
#include "app/ui/MainWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QMdiArea>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>

#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include "anim/PlaybackCommands.h"
#include "anim/ui/AnimActions.h"
#include "anim/ui/AnimBindings.h"
#include "anim/ui/AviCompressionWindow.h"
#include "app/BarState.h"
#include "app/Commands.h"
#include "app/ui/DocumentWindow.h"
#include "app/ui/MainWindowShell.h"
#include "app/ui/PaletteBindings.h"
#include "app/ui/Resources.h"
#include "app/ui/ToolbarSet.h"
#include "batch/ui/BatchBindings.h"
#include "colour/ui/PaletteBarAndEditor.h"
#include "formats/DocumentLoad.h"
#include "formats/ui/BrushFileBindings.h"
#include "formats/ui/CXFileDialog.h"
#include "formats/ui/GifSaveOptionsWindow.h"
#include "formats/ui/SaveAsFormatWindow.h"
#include "image/ui/NewDocumentWindows.h"
#include "platform/qt/CommandRegistry.h"
#include "platform/qt/FocusBackOnHide.h"
#include "platform/qt/QtProgress.h"
#include "settings/SettingsStore.h"
#include "view/ToolSettingsCommands.h"
#include "view/ui/BrushBindings.h"
#include "view/ui/CBitmapEditView.h"
#include "view/ui/CBitmapEditViewFrame.h"
#include "view/ui/ClipboardBindings.h"
#include "view/ui/ImageBindings.h"
#include "view/ui/PaintingBindings.h"
#include "view/ui/PaintingHost.h"
#include "layers/ui/LayerWindow.h"
#include "view/ui/BrushEffectsDialog.h"
#include "view/ui/ColourStencilDialog.h"
#include "view/ui/PaintingWindows.h"
#include "view/ui/ViewActions.h"

namespace pixmara::ui {

// clock_ and prompter_ are declared before frameCommands_ in the header, so they are already built
// when frameCommands_ takes them.
MainWindow::MainWindow(SettingsStore& settings, QWidget* parent)
    : QMainWindow(parent), settings_(settings), prompter_(this),
      frameCommands_(std::make_unique<FrameCommands>(prompter_, clock_)), commands_(new CommandRegistry(this, commandTable())),
      progress_(std::make_unique<QtProgress>(this)) {
    initResources();
    setObjectName("MainWindow");
    setWindowTitle("Pixmara");
    setAcceptDrops(true);
    mdi_ = new QMdiArea(this);
    mdi_->setObjectName("mdiArea");
    setCentralWidget(mdi_);
    registerNewDocumentWindows(prompter_);
    registerFileDialog(prompter_, settings_);
    registerSaveAsFormatWindow(prompter_);
    registerGifSaveOptionsWindow(prompter_);
    registerAviCompressionWindow(prompter_);

    // Program-wide values the main frame reads when it is built.
    recent_.load(settings_);
    // Read here and written back in writeExitSettings, with 0 as the fallback when the key is
    // absent.
    blackInsert_ = settings_.getInt("Preferences", "Black Insert", 0);

    // The painting host must exist before registerCommands and installFeatures, whose bindings
    // reach it.
    painting_ = new PaintingHost(prompter_, settings_, this);
    registerToolWindow(&painting_->layerWindow());
    registerCommands();
    installFeatures();
    registerShellCommands();
    buildStatusBar();
    // Tool bars are built only after every command is bound, since they take the filled registry.
    toolbars_ = new ToolbarSet(this, *commands_);
    connect(toolbars_, &ToolbarSet::toolButtonRightClicked, this,
            [this](int id) { rightClickToolButton(painting_->painter(), ToolId(id)); });
    painting_->toolsChanged();
    buildMenus();
    resize(1024, 768);
    // resize sets a default size; the saved placement is applied separately by restorePlacement.
    toolbars_->applyLayout(loadBarLayout(settings_));
    toolbars_->hideEmptyBars();

    // When the last window goes, the activated subwindow is null and not a DocumentWindow, so only
    // the title and the menus are updated.
    connect(mdi_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* w) {
        updateTitle();
        auto* dw = qobject_cast<DocumentWindow*>(w);
        if (dw) viewActivated(dw->viewFrame()->view());
        updateMenusForDocuments();
    });
}

MainWindow::~MainWindow() {
    // Windows refer to documents: they go first, and the painter and tool
    // windows let go of the documents before these are freed.
    // Closed windows may still wait for their deferred deletion outside the
    // MDI area, so every window ever opened is looked at.
    for (const QPointer<DocumentWindow>& w : documentWindows_) {
        // A QPointer becomes null once its window is deleted; such entries are skipped.
        if (!w) continue;
        // Disconnecting first keeps the window's signals, its destroyed signal included, from
        // calling back into this frame while it is being torn down.
        w->disconnect(this);
        delete w.data();
    }
    for (auto& doc : documents_) painting_->forgetDocument(*doc);
}

// Binds the frame's own commands; each handler that needs a document looks up the active window
// and does nothing when there is none.
void MainWindow::registerCommands() {
    commands_->bind(57600, [this] { newDocument(); });
    commands_->bind(57601, [this] {
        // fileCommandContext also switches the brush preview off before the command runs.
        FileCommandContext context = fileCommandContext();
        openCommand(context);
    });
    commands_->bind(33500, [this] {
        if (DocumentWindow* w = activeDocumentWindow()) {
            FileCommandContext context = fileCommandContext();
            saveCommand(w->document(), context);
        }
    });
    commands_->bind(33501, [this] {
        if (DocumentWindow* w = activeDocumentWindow()) {
            FileCommandContext context = fileCommandContext();
            saveAsCommand(w->document(), context);
        }
    });
    commands_->bind(57665, [this] { close(); });
    // A new document holding a copy of the picture the tools paint on.
    commands_->bind(33623, [this] { newDocumentOfKind(kNewDuplicate); });
    commands_->bind(57648, [this] {
        // Opens a second window on the active window's document itself; nothing is copied, and
        // both windows then share one document.
        if (DocumentWindow* w = activeDocumentWindow()) addWindowFor(w->document());
    });

    commands_->bind(57650, [this] { cascadeWindows(); });
    // Desktop habits: close the active document, cycle through the documents.
    commands_->bind(57602, [this] {
        // QMdiSubWindow::close can be refused, in which case the window stays open.
        if (QMdiSubWindow* w = mdi_->activeSubWindow()) w->close();
    });
    commands_->bind(57680, [this] { mdi_->activateNextSubWindow(); });
    commands_->bind(57681, [this] { mdi_->activatePreviousSubWindow(); });
    commands_->bind(57651, [this] { mdi_->tileSubWindows(); });
    commands_->bind(57653, [this] {
        // Toggles between a split and a single view in the active document window.
        if (DocumentWindow* w = activeDocumentWindow()) w->viewFrame()->setSplit(!w->viewFrame()->isSplit());
    });

    // The view commands act on the active view.
    viewActions_ = new CViewActions(this);
    commands_->adopt(33637, viewActions_->zoomIn());
    commands_->adopt(33638, viewActions_->zoomOut());
    commands_->adopt(33636, viewActions_->unzoom());
    commands_->adopt(33526, viewActions_->clampFrame());
    commands_->adopt(32796, viewActions_->clampImage());
    commands_->adopt(34901, viewActions_->zoomToFit());
    commands_->adopt(34902, viewActions_->actualSize());
}

void MainWindow::installFeatures() {
    // Each feature binds its commands and makes its windows; the frame
    // keeps what follows the active view.
    installPaintingBindings(*this, *painting_);
    installImageBindings(*this, *painting_);
    installBrushBindings(*this, *painting_);
    installBrushFileBindings(*this, *painting_);
    installClipboardBindings(*this, *painting_);
    // The palette windows returned here are what viewActivated and each view's frameShown handler
    // later point at the active target.
    palettes_ = installPaletteBindings(*this, *painting_);
    const AnimWindows anim = installAnimBindings(*this);
    animActions_ = anim.actions;
    animEditor_ = anim.editor;
    onionSkin_ = anim.onionSkin;
    // Batch bindings come last because they need the animation editor installed just above.
    installBatchBindings(*this, *painting_, *animEditor_);
}

NewDocumentContext MainWindow::newDocumentContext() {
    // activePaintFrame gives null when no document window is active.
    return NewDocumentContext{settings_, prompter_, counters_, activePaintFrame()};
}

CAnimDoc* MainWindow::adoptDocument(std::unique_ptr<CAnimDoc> doc) {
    // The pointer is taken before the move, since doc is empty afterwards.
    CAnimDoc* raw = doc.get();
    return addDocument(std::move(doc)) ? raw : nullptr;
}

void MainWindow::showStatus(const QString& text) { statusBar()->showMessage(text); }

void MainWindow::buildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName("statusBar59393");
    const char* texts[] = {"CAP", "NUM", "SCRL"};
    // The three lock-key labels are permanent widgets, so status messages do not cover them; they
    // start disabled and event() toggles them.
    for (int i = 0; i < 3; ++i) {
        keyStates_[i] = new QLabel(texts[i], bar);
        keyStates_[i]->setObjectName(QString("indicator%1").arg(59137 + i));
        keyStates_[i]->setFrameShape(QFrame::Panel);
        keyStates_[i]->setFrameShadow(QFrame::Sunken);
        keyStates_[i]->setEnabled(false);
        bar->addPermanentWidget(keyStates_[i]);
    }
    bar->showMessage("Ready");
    // An empty message, such as a cleared status, falls back to "Ready".
    connect(bar, &QStatusBar::messageChanged, bar, [bar](const QString& text) {
        if (text.isEmpty()) bar->showMessage("Ready");
    });
}

void MainWindow::buildMenus() {
    // The menus are filled from the command table's places; the frame adds
    // what lists change as the program runs: the recent files, the open
    // windows and the tool bars.
    fileMenu_ = menuBar()->addMenu("&File");
    commands_->fillMenu(fileMenu_, Menu::File);
    // The recent-file entries and a separator go just above the action that closes the frame.
    QAction* exit = commands_->find(57665);
    // The placeholder is the fixed anchor the recent entries are inserted before; it is always
    // disabled and visible only while the list is empty.
    recentPlaceholder_ = new QAction("Recent File", fileMenu_);
    recentPlaceholder_->setObjectName("command57616");
    fileMenu_->insertAction(exit, recentPlaceholder_);
    fileMenu_->insertSeparator(exit);
    connect(fileMenu_, &QMenu::aboutToShow, this, &MainWindow::updateRecentFileMenu);
    // Filled once now, and again each time the File menu opens.
    updateRecentFileMenu();
    addBatchMenu();
    addNoDocumentEditMenu();

    auto* edit = menuBar()->addMenu("&Edit");
    commands_->fillMenu(edit, Menu::Edit);
    auto* brush = menuBar()->addMenu("&Brush");
    commands_->fillMenu(brush, Menu::Brush);
    followBrushOptions(*this, *painting_, brush);
    QMenu* palette = menuBar()->addMenu("&Palette");
    fillPaletteMenu(*this, *painting_, palette, brush);
    auto* image = menuBar()->addMenu("&Image");
    commands_->fillMenu(image, Menu::Image);
    auto* anim = menuBar()->addMenu(CAnimActions::menuTitle());
    commands_->fillMenu(anim, Menu::Anim);
    connect(anim, &QMenu::aboutToShow, animActions_, &CAnimActions::updateEnabled);
    // These menus' titles are hidden while no document is open.
    menusNeedingDocument_ << edit << brush << palette << image << anim;

    windowMenu_ = menuBar()->addMenu("&Window");
    commands_->fillMenu(windowMenu_, Menu::Window);
    connect(windowMenu_, &QMenu::aboutToShow, this, &MainWindow::fillWindowMenu);
    menusNeedingDocument_.append(windowMenu_);

    toolbarsMenu_ = menuBar()->addMenu("&Toolbars");
    toolbars_->addToggleItems(toolbarsMenu_);
    toolbarsMenu_->addSeparator();
    commands_->fillMenu(toolbarsMenu_, Menu::Toolbars);
    followFullScreenInMenu();

    auto* help = menuBar()->addMenu("&Help");
    commands_->fillMenu(help, Menu::Help);
    for (QMenu* menu : {fileMenu_, edit, brush, palette, image, anim, help})
        connect(menu, &QMenu::aboutToShow, this, [this, menu] { toolbars_->applyMenuIcons(menu); });
    // The first call runs with no window open, so the document menus start hidden.
    updateMenusForDocuments();
}

void MainWindow::updateMenusForDocuments() {
    // Commands that need a document are offered only while one is open.
    const bool hasDocument = !mdi_->subWindowList().isEmpty();
    for (int id : commands_->ids()) {
        QAction* action = commands_->find(id);
        if (action->property("needsDocument").toBool()) action->setVisible(hasDocument);
    }
    for (QMenu* menu : menusNeedingDocument_) menu->menuAction()->setVisible(hasDocument);
    updateClipboardMenus(hasDocument);
    updateBatchMenus();
    updateAnimEditorMenus();
    animActions_->updateEnabled();
    toolbars_->hideEmptyBars();
    updateTitle();
}

void MainWindow::registerToolWindow(QWidget* window) {
    // Entries of destroyed windows have turned null and are purged before the duplicate check.
    toolWindows_.removeAll(nullptr);
    // A window already registered returns here, so each window gets only one FocusBackOnHide.
    if (toolWindows_.contains(window)) return;
    toolWindows_.append(window);
    // The lambda returns the active view, or null if there is no painting host.
    new FocusBackOnHide(window, this, [this]() -> QWidget* { return painting_ ? painting_->activeView() : nullptr; });
}

void MainWindow::updateRecentFileMenu() {
    // The list is rebuilt from scratch on each call; deleteLater keeps the old actions alive until
    // control returns to the event loop.
    for (auto* a : recentActions_) {
        fileMenu_->removeAction(a);
        a->deleteLater();
    }
    recentActions_.clear();
    const auto texts = recent_.menuTexts(QDir::currentPath().toStdString());
    recentPlaceholder_->setVisible(texts.empty());
    recentPlaceholder_->setEnabled(false);
    for (int k = 0; k < int(texts.size()); ++k) {
        auto* action = new QAction(QString::fromStdString(texts[size_t(k)]), fileMenu_);
        // Entry k is named from kFirstCommand + k, so the third entry gets kFirstCommand + 2.
        action->setObjectName(QString("command%1").arg(RecentFileList::kFirstCommand + k));
        connect(action, &QAction::triggered, this, [this, k] {
            // k is captured by value; openSlot gets an opener that reports success as a non-null
            // document.
            recent_.openSlot(k, [this](const std::string& path) { return openFile(path) != nullptr; });
        });
        fileMenu_->insertAction(recentPlaceholder_, action);
        recentActions_.append(action);
    }
}

const AnimFrame* MainWindow::activePaintFrame() const {
    DocumentWindow* window = activeDocumentWindow();
    return window ? window->document().currentFramePtr() : nullptr;
}

CAnimDoc* MainWindow::newDocument() {
    const int kind = AskNewDocumentKind(prompter_);
    // A negative kind ends the command with no document.
    if (kind < 0) return nullptr;
    return newDocumentOfKind(kind);
}

CAnimDoc* MainWindow::newDocumentOfKind(int kind) {
    auto doc = std::make_unique<CAnimDoc>();
    NewDocumentContext context = newDocumentContext();
    // On failure the unique_ptr frees the half-built document and null is returned.
    if (!BuildNewDocument(*doc, kind, context)) return nullptr;
    CAnimDoc* raw = doc.get();
    // The first hover events over a new picture show no brush preview.
    painting_->painter().tools.previewSkip = 10;
    addDocument(std::move(doc));
    return raw;
}

DocumentWindow* MainWindow::addDocument(std::unique_ptr<CAnimDoc> doc) {
    CAnimDoc& ref = *doc;
    // Playback state is set from the settings before the document is stored and shown.
    initPlaybackState(ref, settings_);
    // documents_ owns the document; windows hold only references, so it must stay in the vector
    // until its last window is gone.
    documents_.push_back(std::move(doc));
    return addWindowFor(ref);
}

DocumentWindow* MainWindow::addWindowFor(CAnimDoc& doc) {
    auto* window = new DocumentWindow(doc, *frameCommands_, mdi_);
    // Entries of windows already deleted are purged, so the list does not grow with every window
    // ever closed.
    documentWindows_.removeAll(nullptr);
    documentWindows_.append(window);
    // The closing signal lets onDocumentWindowClosing refuse the close through its allow flag.
    connect(window, &DocumentWindow::closing, this, &MainWindow::onDocumentWindowClosing);
    CAnimDoc* raw = &doc;
    // The document pointer is captured here rather than read from the window, because the window
    // is being destroyed when destroyed fires.
    connect(window, &QObject::destroyed, this, [this, raw] { forgetDocumentIfUnshown(raw); });
    CBitmapEditViewFrame* frame = window->viewFrame();
    connect(frame, &CBitmapEditViewFrame::statusText, this, [this](const QString& text) {
        statusBar()->showMessage(text);
    });
    // wireView runs for the panes that exist now and, through viewCreated, for panes the frame
    // creates later.
    auto wireView = [this](CBitmapEditView* view) {
        painting_->attachView(view);
        attachAnimWindows(view);
        connect(view, &CBitmapEditView::activated, this, &MainWindow::viewActivated);
        // The palette windows show the frame the active view shows.
        connect(view, &CBitmapEditView::frameShown, this, [this, view] {
            // Only the active view's frame changes retarget the palettes, so a window in the
            // background switching frames leaves them alone.
            if (view == painting_->activeView()) palettes_->follow(activePaletteTarget(*painting_));
        });
    };
    connect(frame, &CBitmapEditViewFrame::viewCreated, this, wireView);
    for (int i = 0; i < frame->paneCount(); ++i) wireView(frame->view(i));
    mdi_->addSubWindow(window);
    window->show();
    // A file named on the command line opens before the main window is
    // shown and laid out: the window is sized once the area has its size.
    auto fit = [this, window = QPointer<DocumentWindow>(window)] {
        if (!window) return;
        window->fitToImage(mdi_->viewport()->size());
        placeNewWindow(window);
    };
    // A visible area is fitted at once; otherwise the zero-delay timer waits one event-loop turn,
    // and the QPointer skips a window closed in between.
    if (mdi_->isVisible()) fit();
    else QTimer::singleShot(0, this, fit);
    connect(window, &QWidget::windowTitleChanged, this, [this, window] {
        // Title changes of windows that are not active leave the main title alone.
        if (mdi_->activeSubWindow() == window) updateTitle();
    });
    updateMenusForDocuments();
    return window;
}

void MainWindow::viewActivated(CBitmapEditView* view) {
    animActions_->setActiveView(view);
    viewActions_->setActiveView(view);
    // The painting host is activated before palettes_->follow, which reads its target from that
    // host.
    painting_->activateView(view);
    palettes_->follow(activePaletteTarget(*painting_));
    followActiveViewInAnimWindows(view);
    painting_->toolsChanged();
}

DocumentWindow* MainWindow::activeDocumentWindow() const {
    // Null when no subwindow is active or the active one is not a document window.
    return qobject_cast<DocumentWindow*>(mdi_->activeSubWindow());
}

// except leaves one window out of the search; nullptr leaves none out.
bool MainWindow::hasOtherWindow(const CAnimDoc* doc, const QMdiSubWindow* except) const {
    for (auto* other : mdi_->subWindowList()) {
        auto* dw = qobject_cast<DocumentWindow*>(other);
        if (dw && dw != except && &dw->document() == doc) return true;
    }
    return false;
}

void MainWindow::onDocumentWindowClosing(DocumentWindow* window, bool& allow) {
    CAnimDoc* doc = &window->document();
    // Other windows on the same document keep it alive without a question.
    if (hasOtherWindow(doc, window)) return;
    // SaveModified gets the save and save-as flows, so the question can save before closing; its
    // result decides the close.
    allow = SaveModified(*doc, prompter_, saveFlows(*doc));
}

void MainWindow::forgetDocumentIfUnshown(CAnimDoc* doc) {
    // A document still shown elsewhere is kept, and nothing here runs.
    if (hasOtherWindow(doc, nullptr)) return;
    painting_->forgetDocument(*doc);
    palettes_->forgetDocument(*doc);
    // The last document going closes the tool windows (their settings are written).
    if (documents_.size() == 1 && documents_.front().get() == doc) painting_->windows().destroyWindows();
    auto it = std::find_if(documents_.begin(), documents_.end(), [doc](const auto& d) { return d.get() == doc; });
    // Erasing frees the document; the painter and palettes have already let go of it above.
    if (it != documents_.end()) documents_.erase(it);
    // The closing window may still be listed by the MDI area: look again
    // once it is gone.
    QTimer::singleShot(0, this, &MainWindow::updateMenusForDocuments);
}

FileCommandContext MainWindow::fileCommandContext() {
    // A save must not write the brush preview (or a brush deform's quad and
    // handles) into the file: they come off the picture first.
    painting_->painter().previewOff();
    // The open callback reports success as a non-null document; the refresh callback redraws every
    // pane showing the given document.
    return FileCommandContext{prompter_, *progress_, settings_,
                              [this](const std::string& path) { return openFile(path) != nullptr; },
                              [this](CAnimDoc& doc) { refreshViews(doc); }, framesSaverInWindow(*this)};
}

SaveFlows MainWindow::saveFlows(CAnimDoc& doc) {
    // Each flow builds its context only when it runs, so the preview is switched off at save time,
    // not when the flows are made; doc must outlive them.
    return SaveFlows{[this, &doc] {
                         FileCommandContext context = fileCommandContext();
                         return saveCommand(doc, context);
                     },
                     [this, &doc] {
                         FileCommandContext context = fileCommandContext();
                         return saveAsCommand(doc, context);
                     }};
}

void MainWindow::refreshViews(CAnimDoc& doc) {
    for (auto* w : mdi_->subWindowList()) {
        auto* dw = qobject_cast<DocumentWindow*>(w);
        if (!dw || &dw->document() != &doc) continue;
        CBitmapEditViewFrame* frame = dw->viewFrame();
        // Every pane of every window on the document shows the document's current frame.
        for (int i = 0; i < frame->paneCount(); ++i) frame->view(i)->showFrame(doc.currentFrame);
    }
}

CAnimDoc* MainWindow::openFile(const std::string& path) {
    std::unique_ptr<CAnimDoc> doc;
    // When a replacement loader is set, it is used instead, and nothing is added to the recent
    // files here.
    if (loadDocument) {
        doc = loadDocument(path);
    } else {
        LoadContext context{prompter_, *progress_, [this](const std::string& path) { recent_.add(path); }};
        doc = loadDocumentFile(path, context);
    }
    // A failed load adds no document and no window.
    if (!doc) return nullptr;
    CAnimDoc* raw = doc.get();
    addDocument(std::move(doc));
    return raw;
}

void MainWindow::restorePlacement() {
    const int l = settings_.getInt("Last Window Size", "Left", 0);
    const int t = settings_.getInt("Last Window Size", "Top", 0);
    const int r = settings_.getInt("Last Window Size", "Right", 0);
    const int b = settings_.getInt("Last Window Size", "Bottom", 0);
    // Right and bottom are exclusive: saved values 100, 50, 900, 650 give a rectangle from
    // (100,50) to (899,649), 800 by 600; an all-zero or empty rectangle is ignored.
    if ((l || t || r || b) && r > l && b > t) setGeometry(QRect(QPoint(l, t), QPoint(r - 1, b - 1)));
}

void MainWindow::writeExitSettings() {
    saveBarLayout(settings_, toolbars_->captureLayout());
    closing_ = true;
    settings_.putInt("Last Window Size", "Maximised", isMaximized() ? 1 : 0);
    // normalGeometry is the unmaximised rectangle; the current geometry is used only when it is
    // invalid.
    const QRect r = normalGeometry().isValid() ? normalGeometry() : geometry();
    settings_.putInt("Last Window Size", "Left", r.left());
    settings_.putInt("Last Window Size", "Top", r.top());
    // Stored as left plus width, one past the last pixel, matching the minus one in
    // restorePlacement.
    settings_.putInt("Last Window Size", "Right", r.left() + r.width());
    settings_.putInt("Last Window Size", "Bottom", r.top() + r.height());
    recent_.save(settings_);
    painting_->saveSettings();
    settings_.putInt("Preferences", "Black Insert", blackInsert_);
    settings_.saveAtExit(prompter_);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Settings are written even when an unsaved-changes question then
    // cancels the close.
    writeExitSettings();
    for (auto* w : mdi_->subWindowList()) {
        // Closing stops at the first window that refuses; windows earlier in the list stay closed.
        if (!w->close()) {
            event->ignore();
            return;
        }
    }
    event->accept();
}

}  // namespace pixmara::ui

namespace pixmara::ui {

void MainWindow::changeEvent(QEvent* event) {
    // A maximised document window adds its own title in brackets to ours,
    // which already names it: keep our single mention.
    if (event->type() == QEvent::WindowTitleChange && !settingTitle_) QTimer::singleShot(0, this, &MainWindow::updateTitle);
    if (event->type() == QEvent::WindowStateChange) {
        if (isMinimized()) {
            // Only windows that minimising hides are recorded, so restoring shows those and not
            // windows that were already closed.
            hiddenByMinimise_.clear();
            // A copy, so the painting windows appended below do not enter toolWindows_.
            QList<QPointer<QWidget>> windows = toolWindows_;
            PaintingWindows& painting = painting_->windows();
            for (QWidget* w : {static_cast<QWidget*>(painting.brushSelector()),
                               static_cast<QWidget*>(painting.colourStencil()),
                               static_cast<QWidget*>(painting.brushEffects())})
                if (w) windows.append(w);
            for (const auto& w : windows) {
                if (w && w->isVisible()) {
                    hiddenByMinimise_.append(w);
                    w->hide();
                }
            }
        } else {
            // Windows destroyed while minimised are null and skipped.
            for (const auto& w : hiddenByMinimise_)
                if (w) w->show();
            hiddenByMinimise_.clear();
        }
    }
    QMainWindow::changeEvent(event);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    // Only drags carrying URLs are accepted; others are left unaccepted.
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    openDroppedFiles(event->mimeData()->urls());
    event->acceptProposedAction();
}

void MainWindow::openDroppedFiles(const QList<QUrl>& urls) {
    // No extension check here: the loader gives unknown files its placeholder.
    activateWindow();
    // Non-local URLs are skipped; each local file opens in turn, and a failed open does not stop
    // the rest.
    for (const QUrl& url : urls)
        if (url.isLocalFile()) openFile(url.toLocalFile().toStdString());
}

bool MainWindow::event(QEvent* e) {
    // QMainWindow keeps drag events for moving its own toolbars; files
    // dropped from outside are ours.
    if (e->type() == QEvent::DragEnter) {
        dragEnterEvent(static_cast<QDragEnterEvent*>(e));
        // Only an accepted drag ends here; other drag-enters go on to QMainWindow.
        if (e->isAccepted()) return true;
    } else if (e->type() == QEvent::Drop && static_cast<QDropEvent*>(e)->mimeData()->hasUrls()) {
        dropEvent(static_cast<QDropEvent*>(e));
        return true;
    }
    if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) {
        // The lock-key indicators follow the lock keys as they are pressed.
        const int key = static_cast<QKeyEvent*>(e)->key();
        // Caps Lock maps to label 0, Num Lock to 1 and Scroll Lock to 2; any other key gives -1.
        const int index = key == Qt::Key_CapsLock ? 0 : key == Qt::Key_NumLock ? 1 : key == Qt::Key_ScrollLock ? 2 : -1;
        // Each press flips the label's enabled state and releases change nothing, so the label
        // follows the count of presses.
        if (index >= 0 && e->type() == QEvent::KeyPress) keyStates_[index]->setEnabled(!keyStates_[index]->isEnabled());
    }
    // Key and other events still pass on to QMainWindow.
    return QMainWindow::event(e);
}

}  // namespace pixmara::ui
