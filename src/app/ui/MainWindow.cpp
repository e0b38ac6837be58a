#include "app/ui/MainWindow.h"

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
#include <QToolBar>

#include "app/BarState.h"
#include "app/SettingsStore.h"
#include "app/ui/CommandRegistry.h"
#include "app/ui/DocumentWindow.h"
#include "app/ui/ToolbarSet.h"
#include "platform/qt/QtProgress.h"
#include "image/ui/NewDocumentWindows.h"
#include "image/SaveModified.h"

namespace pixmara::ui {

MainWindow::MainWindow(SettingsStore& settings, QWidget* parent)
    : QMainWindow(parent), settings_(settings), prompter_(this), commands_(new CommandRegistry(this)),
      progress_(std::make_unique<QtProgress>(this)) {
    setObjectName("MainWindow");
    setWindowTitle("Pixmara");
    setAcceptDrops(true);
    mdi_ = new QMdiArea(this);
    mdi_->setObjectName("mdiArea");
    setCentralWidget(mdi_);
    registerNewDocumentWindows(prompter_);

    // Program-wide values the main frame reads when it is built.
    recent_.load(settings_);
    blackInsert_ = settings_.getInt("Preferences", "Black Insert", 0);

    registerCommands();
    buildStatusBar();
    toolbars_ = new ToolbarSet(this, *commands_);
    buildMenus();
    resize(1024, 768);
    toolbars_->applyLayout(loadBarLayout(settings_));

    connect(mdi_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* w) {
        setWindowTitle(w ? "Pixmara - " + w->windowTitle() : QString("Pixmara"));
        updateMenusForDocuments();
    });
}

MainWindow::~MainWindow() {
    // Windows refer to documents: they go first.
    for (auto* w : mdi_->subWindowList()) {
        w->disconnect(this);
        delete w;
    }
}

void MainWindow::registerCommands() {
    commands_->add(57600, "&New", "New", [this] { newDocument(); });
    commands_->add(57665, "E&xit", "Exit", [this] { close(); });
    commands_->add(57664, "&About Pixmara...", "About", [this] {
        QMessageBox::about(this, "About Pixmara",
                           "Pixmara\nA paint, pixel-art and animation editor.\nVersion " PIXMARA_VERSION_TEXT);
    });
}

void MainWindow::buildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName("statusBar59393");
    const char* texts[] = {"CAP", "NUM", "SCRL"};
    for (int i = 0; i < 3; ++i) {
        keyStates_[i] = new QLabel(texts[i], bar);
        keyStates_[i]->setObjectName(QString("indicator%1").arg(59137 + i));
        keyStates_[i]->setFrameShape(QFrame::Panel);
        keyStates_[i]->setFrameShadow(QFrame::Sunken);
        keyStates_[i]->setEnabled(false);
        bar->addPermanentWidget(keyStates_[i]);
    }
    bar->showMessage("Ready");
    connect(bar, &QStatusBar::messageChanged, bar, [bar](const QString& text) {
        if (text.isEmpty()) bar->showMessage("Ready");
    });
}

void MainWindow::buildMenus() {
    fileMenu_ = menuBar()->addMenu("&File");
    fileMenu_->addAction(commands_->find(57600));
    fileMenu_->addSeparator();
    recentPlaceholder_ = fileMenu_->addAction("Recent File");
    recentPlaceholder_->setObjectName("command57616");
    fileMenu_->addSeparator();
    fileMenu_->addAction(commands_->find(57665));
    connect(fileMenu_, &QMenu::aboutToShow, this, &MainWindow::updateRecentFileMenu);
    updateRecentFileMenu();

    toolbarsMenu_ = menuBar()->addMenu("&Toolbars");
    toolbars_->addToggleItems(toolbarsMenu_);

    auto* help = menuBar()->addMenu("&Help");
    help->addAction(commands_->find(57664));
    for (QMenu* menu : {fileMenu_, help})
        connect(menu, &QMenu::aboutToShow, this, [this, menu] { toolbars_->applyMenuIcons(menu); });
    updateMenusForDocuments();
}

void MainWindow::updateMenusForDocuments() {
    // Commands that need a document are offered only while one is open.
    const bool hasDocument = !mdi_->subWindowList().isEmpty();
    for (int id : commands_->ids()) {
        QAction* action = commands_->find(id);
        if (action->property("needsDocument").toBool()) action->setVisible(hasDocument);
    }
}

void MainWindow::registerToolWindow(QWidget* window) { toolWindows_.append(window); }

void MainWindow::updateRecentFileMenu() {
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
        action->setObjectName(QString("command%1").arg(RecentFileList::kFirstCommand + k));
        connect(action, &QAction::triggered, this, [this, k] {
            recent_.openSlot(k, [this](const std::string& path) { return openFile(path) != nullptr; });
        });
        fileMenu_->insertAction(recentPlaceholder_, action);
        recentActions_.append(action);
    }
}

const AnimFrame* MainWindow::activePaintFrame() const {
    auto* window = qobject_cast<DocumentWindow*>(mdi_->activeSubWindow());
    return window ? window->document().currentFramePtr() : nullptr;
}

CAnimDoc* MainWindow::newDocument() {
    const int kind = AskNewDocumentKind(prompter_);
    if (kind < 0) return nullptr;
    return newDocumentOfKind(kind);
}

CAnimDoc* MainWindow::newDocumentOfKind(int kind) {
    auto doc = std::make_unique<CAnimDoc>();
    NewDocumentContext context{settings_, prompter_, counters_, activePaintFrame()};
    if (!BuildNewDocument(*doc, kind, context)) return nullptr;
    CAnimDoc* raw = doc.get();
    addDocument(std::move(doc));
    return raw;
}

DocumentWindow* MainWindow::addDocument(std::unique_ptr<CAnimDoc> doc) {
    auto* window = new DocumentWindow(*doc, mdi_);
    documents_.push_back(std::move(doc));
    connect(window, &DocumentWindow::closing, this, &MainWindow::onDocumentWindowClosing);
    CAnimDoc* raw = &window->document();
    connect(window, &QObject::destroyed, this, [this, raw] { forgetDocumentIfUnshown(raw); });
    mdi_->addSubWindow(window);
    window->show();
    return window;
}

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
    allow = SaveModified(*doc, prompter_, saveFlows(*doc));
}

void MainWindow::forgetDocumentIfUnshown(CAnimDoc* doc) {
    if (hasOtherWindow(doc, nullptr)) return;
    auto it = std::find_if(documents_.begin(), documents_.end(), [doc](const auto& d) { return d.get() == doc; });
    if (it != documents_.end()) documents_.erase(it);
}

SaveFlows MainWindow::saveFlows(CAnimDoc& doc) {
    if (!makeSaveFlows) return {};
    return makeSaveFlows(doc);
}

CAnimDoc* MainWindow::openFile(const std::string& path) {
    if (!loadDocument) return nullptr;
    auto doc = loadDocument(path);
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
    if ((l || t || r || b) && r > l && b > t) setGeometry(QRect(QPoint(l, t), QPoint(r - 1, b - 1)));
}

void MainWindow::writeExitSettings() {
    saveBarLayout(settings_, toolbars_->captureLayout());
    closing_ = true;
    settings_.putInt("Last Window Size", "Maximised", isMaximized() ? 1 : 0);
    const QRect r = normalGeometry().isValid() ? normalGeometry() : geometry();
    settings_.putInt("Last Window Size", "Left", r.left());
    settings_.putInt("Last Window Size", "Top", r.top());
    settings_.putInt("Last Window Size", "Right", r.left() + r.width());
    settings_.putInt("Last Window Size", "Bottom", r.top() + r.height());
    recent_.save(settings_);
    settings_.putInt("Preferences", "Black Insert", blackInsert_);
    settings_.save();  // a failure here is silent
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Settings are written even when an unsaved-changes question then
    // cancels the close.
    writeExitSettings();
    for (auto* w : mdi_->subWindowList()) {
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
    if (event->type() == QEvent::WindowStateChange) {
        if (isMinimized()) {
            hiddenByMinimise_.clear();
            for (const auto& w : toolWindows_) {
                if (w && w->isVisible()) {
                    hiddenByMinimise_.append(w);
                    w->hide();
                }
            }
        } else {
            for (const auto& w : hiddenByMinimise_)
                if (w) w->show();
            hiddenByMinimise_.clear();
        }
    }
    QMainWindow::changeEvent(event);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    openDroppedFiles(event->mimeData()->urls());
    event->acceptProposedAction();
}

void MainWindow::openDroppedFiles(const QList<QUrl>& urls) {
    // No extension check here: the loader gives unknown files its placeholder.
    activateWindow();
    for (const QUrl& url : urls)
        if (url.isLocalFile()) openFile(url.toLocalFile().toStdString());
}

bool MainWindow::event(QEvent* e) {
    // QMainWindow keeps drag events for moving its own toolbars; files
    // dropped from outside are ours.
    if (e->type() == QEvent::DragEnter) {
        dragEnterEvent(static_cast<QDragEnterEvent*>(e));
        if (e->isAccepted()) return true;
    } else if (e->type() == QEvent::Drop && static_cast<QDropEvent*>(e)->mimeData()->hasUrls()) {
        dropEvent(static_cast<QDropEvent*>(e));
        return true;
    }
    if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) {
        // The lock-key indicators follow the lock keys as they are pressed.
        const int key = static_cast<QKeyEvent*>(e)->key();
        const int index = key == Qt::Key_CapsLock ? 0 : key == Qt::Key_NumLock ? 1 : key == Qt::Key_ScrollLock ? 2 : -1;
        if (index >= 0 && e->type() == QEvent::KeyPress) keyStates_[index]->setEnabled(!keyStates_[index]->isEnabled());
    }
    return QMainWindow::event(e);
}

}  // namespace pixmara::ui
