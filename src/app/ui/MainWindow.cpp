#include "app/ui/MainWindow.h"

#include <QCloseEvent>
#include <QDir>
#include <QMdiArea>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>

#include "app/SettingsStore.h"
#include "app/ui/DocumentWindow.h"
#include "image/ui/NewDocumentWindows.h"
#include "image/SaveModified.h"

namespace pixmara::ui {

MainWindow::MainWindow(SettingsStore& settings, QWidget* parent)
    : QMainWindow(parent), settings_(settings), prompter_(this) {
    setObjectName("MainWindow");
    setWindowTitle("Pixmara");
    mdi_ = new QMdiArea(this);
    mdi_->setObjectName("mdiArea");
    setCentralWidget(mdi_);
    registerNewDocumentWindows(prompter_);

    // Program-wide values the main frame reads when it is built.
    recent_.load(settings_);
    blackInsert_ = settings_.getInt("Preferences", "Black Insert", 0);

    buildMenus();
    connect(mdi_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* w) {
        setWindowTitle(w ? "Pixmara - " + w->windowTitle() : QString("Pixmara"));
    });
    resize(1024, 768);
}

MainWindow::~MainWindow() {
    // Windows refer to documents: they go first.
    for (auto* w : mdi_->subWindowList()) {
        w->disconnect(this);
        delete w;
    }
}

void MainWindow::buildMenus() {
    fileMenu_ = menuBar()->addMenu("&File");
    auto* newAction = fileMenu_->addAction("&New", this, [this] { newDocument(); });
    newAction->setShortcut(QKeySequence::New);
    newAction->setObjectName("command57600");
    fileMenu_->addSeparator();
    recentPlaceholder_ = fileMenu_->addAction("Recent File");
    recentPlaceholder_->setObjectName("command57616");
    fileMenu_->addSeparator();
    auto* exitAction = fileMenu_->addAction("E&xit", this, [this] { close(); });
    exitAction->setObjectName("command57665");
    connect(fileMenu_, &QMenu::aboutToShow, this, &MainWindow::updateRecentFileMenu);
    updateRecentFileMenu();

    auto* help = menuBar()->addMenu("&Help");
    help->addAction("&About Pixmara...", this, [this] {
        QMessageBox::about(this, "About Pixmara",
                           "Pixmara\nA paint, pixel-art and animation editor.\nVersion " PIXMARA_VERSION_TEXT);
    });
}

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
