/*
 * Runs the modal file browser. ImageBrowser holds the folder table, scroll position, cell counts
 * and file commands; this window copies that state into its controls and passes user edits back to
 * it. Changes go through two refresh paths. showTable runs when the table's fill number changes:
 * it drops every thumbnail and retargets the ThumbnailLoader. showCells resyncs the scroll bar,
 * asks the loader for the cells now on screen and repaints. Finished thumbnails come back by
 * signal, keyed by file name, and are stored in the grid; the prompter is parented to this window
 * while it lives.
 */
#include "batch/ui/ImageBrowserWindow.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "batch/ui/BrowserGridWidget.h"
#include "batch/ui/BrowserWindows.h"
#include "batch/ui/ThumbnailLoader.h"
#include "platform/qt/QtPrompter.h"

namespace pixmara::ui {

namespace {

// Auto-default is turned off so a focused button does not take over Enter; only Open, made the
// default later, answers it.
QPushButton* button(const char* text, const char* name, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

// An edit with its up-down arrows, as one row.
QLayout* cellsControl(const char* caption, QLineEdit* edit, const char* arrowsName, QToolButton*& up,
                      QToolButton*& down, QWidget* parent) {
    // The arrow buttons are handed back through up and down so the caller can connect each to its
    // own step; the edit belongs to the caller and is only placed here.
    auto* row = new QHBoxLayout;
    row->setSpacing(2);
    row->addWidget(new QLabel(caption, parent));
    edit->setMaximumWidth(44);
    row->addWidget(edit);
    up = new QToolButton(parent);
    up->setArrowType(Qt::UpArrow);
    up->setObjectName(QString(arrowsName) + "Up");
    down = new QToolButton(parent);
    down->setArrowType(Qt::DownArrow);
    down->setObjectName(QString(arrowsName) + "Down");
    row->addWidget(up);
    row->addWidget(down);
    return row;
}

// A thumbnail reduced for smaller cells than these is made again (the old
// one shows until then).
bool needsLargerThumbnail(const Thumbnail& made, QSize bound) {
    // A null image from a failed file, or one already at the picture's full size, is never remade.
    // Otherwise the wanted size is the picture scaled into bound but never enlarged. A remake is
    // asked only when that size beats the made image by more than 2 pixels, so rounding does not
    // cause repeated reloads. Example: a 1000x500 picture made at 200x100 with bound 400x400 wants
    // 400x200, so it is remade. With bound 201x201 it wants 201x100, which is within the
    // tolerance.
    if (made.image.isNull() || (made.width <= made.image.width() && made.height <= made.image.height())) return false;
    const QSize wanted = QSize(made.width, made.height).scaled(bound, Qt::KeepAspectRatio).boundedTo(QSize(made.width, made.height));
    return wanted.width() > made.image.width() + 2 || wanted.height() > made.image.height() + 2;
}

}  // namespace

ImageBrowserWindow::ImageBrowserWindow(QWidget* parent, SettingsStore& settings, QtPrompter& prompter)
    : QDialog(parent), settings_(settings), prompter_(prompter), previousPrompterParent_(parent),
      browser_(prompter) {
    setObjectName("ImageBrowserWindow");
    setWindowTitle("Browse Files");
    // Questions and the small dialogs appear over the browser.
    prompter_.setParent(this);
    // The browser is opened from the settings before any control is built, because buildControls
    // reads its folder, name flag and cell counts. The loader must exist before connectControls
    // and showTable use it.
    browser_.open(settings_);
    loader_ = new ThumbnailLoader(this);
    buildControls();
    connectControls();
    // The grid is not visible yet, so this first pass syncs the fill and the scroll bar but
    // requests no thumbnails; showEvent makes the requests.
    showTable();
}

// Gives the prompter back the parent it had before the window took it.
ImageBrowserWindow::~ImageBrowserWindow() { prompter_.setParent(previousPrompterParent_); }

void ImageBrowserWindow::buildControls() {
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel("Current path:", this));
    path_ = new QLineEdit(QString::fromStdString(browser_.folder()), this);
    path_->setObjectName("path1190");
    top->addWidget(path_, 1);
    auto* choose = button("...", "choose1068", this);
    choose->setMaximumWidth(32);
    top->addWidget(choose);
    connect(choose, &QPushButton::clicked, this, &ImageBrowserWindow::chooseFolder);
    layout->addLayout(top);

    auto* middle = new QHBoxLayout;
    grid_ = new BrowserGridWidget(browser_, this);
    middle->addWidget(grid_, 1);
    scroll_ = new QScrollBar(Qt::Vertical, this);
    scroll_->setObjectName("scroll1724");
    middle->addWidget(scroll_);
    layout->addLayout(middle, 1);

    auto* commands = new QHBoxLayout;
    // Each command button maps to an ImageBrowser member function. The pointer is captured by
    // value in its lambda and run through runFileCommand, which redraws the cells afterwards.
    const struct {
        const char* text;
        const char* name;
        void (ImageBrowser::*command)();
    } buttons[] = {{"&Find", "find1059", &ImageBrowser::find},
                   {"&Rename", "rename1054", &ImageBrowser::renameSelected},
                   {"&Copy", "copy1177", &ImageBrowser::copySelected},
                   {"&Delete", "delete1063", &ImageBrowser::deleteSelected},
                   {"&Undo", "undo1179", &ImageBrowser::undo}};
    for (const auto& b : buttons) {
        QPushButton* pushed = button(b.text, b.name, this);
        connect(pushed, &QPushButton::clicked, this, [this, command = b.command] { runFileCommand(command); });
        commands->addWidget(pushed);
    }
    commands->addStretch();
    layout->addLayout(commands);

    auto* statusRow = new QHBoxLayout;
    status_ = new QLabel(this);
    status_->setObjectName("status1194");
    progress_ = new QProgressBar(this);
    progress_->setObjectName("progress1195");
    progress_->setTextVisible(false);
    progress_->setMaximumWidth(160);
    progress_->setRange(0, 1);
    progress_->setValue(0);
    statusRow->addWidget(status_, 1);
    statusRow->addWidget(progress_);
    layout->addLayout(statusRow);

    auto* bottom = new QHBoxLayout;
    names_ = new QCheckBox("File names", this);
    names_->setObjectName("names1198");
    names_->setChecked(browser_.showNames());
    bottom->addWidget(names_);
    // up and down are reused: cellsControl overwrites them for each row, so each pair is connected
    // before the next call.
    QToolButton *up = nullptr, *down = nullptr;
    columns_ = new QLineEdit(QString::number(browser_.columns()), this);
    columns_->setObjectName("columns1196");
    bottom->addLayout(cellsControl("Colms", columns_, "spin1199", up, down, this));
    connect(up, &QToolButton::clicked, this, [this] { stepCells(columns_, true, 1); });
    connect(down, &QToolButton::clicked, this, [this] { stepCells(columns_, true, -1); });
    rows_ = new QLineEdit(QString::number(browser_.rows()), this);
    rows_->setObjectName("rows1197");
    bottom->addLayout(cellsControl("Rows", rows_, "spin1200", up, down, this));
    connect(up, &QToolButton::clicked, this, [this] { stepCells(rows_, false, 1); });
    connect(down, &QToolButton::clicked, this, [this] { stepCells(rows_, false, -1); });
    bottom->addStretch();
    // Open is the dialog's default button, so Enter opens the selection. Cancel rejects, and
    // runImageBrowser then returns no path.
    auto* open = button("&Open", "open1", this);
    open->setDefault(true);
    auto* cancel = button("C&ancel", "cancel2", this);
    bottom->addWidget(open);
    bottom->addWidget(cancel);
    connect(open, &QPushButton::clicked, this, &ImageBrowserWindow::openSelected);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    layout->addLayout(bottom);
}

void ImageBrowserWindow::connectControls() {
    // This guard and the signal blocker in showCells stop a loop. Setting the bar from the browser
    // emits nothing, and a value equal to the browser's scroll is ignored.
    connect(scroll_, &QScrollBar::valueChanged, this, [this](int value) {
        if (value == browser_.scroll()) return;
        browser_.setScroll(value);
        showCells();
    });
    // Wheel or key scrolling in the grid goes through the scroll bar, which clamps the value to
    // its range before valueChanged updates the browser.
    connect(grid_, &BrowserGridWidget::scrolledBy, this, [this](int rows) { scroll_->setValue(scroll_->value() + rows); });
    connect(grid_, &BrowserGridWidget::clicked, this, &ImageBrowserWindow::showStatus);
    connect(grid_, &BrowserGridWidget::doubleClicked, this, &ImageBrowserWindow::openSelected);
    connect(grid_, &BrowserGridWidget::cellsChanged, this, &ImageBrowserWindow::showCells);
    connect(names_, &QCheckBox::toggled, this, [this](bool on) {
        browser_.setShowNames(on);
        showCells();
    });
    // Each edit of the path shows the typed folder when there is one.
    connect(path_, &QLineEdit::textEdited, this, [this](const QString& text) {
        const std::string before = browser_.folder();
        // textEdited fires only for user typing, not for setText, so chooseFolder's update of the
        // field does not come back here. A partial path that setFolder refuses, or the same
        // folder, leaves the grid as it was.
        if (browser_.setFolder(text.toStdString()) && browser_.folder() != before) showTable();
    });
    // Counts apply as they are typed; an emptied field waits for the next key or for leaving it.
    for (auto [edit, columns] : {std::pair{columns_, true}, std::pair{rows_, false}}) {
        connect(edit, &QLineEdit::textEdited, this, [this, edit, columns](const QString& text) {
            // An empty field or a lone minus sign is a half-typed number. It is left alone until
            // more is typed or editingFinished forces a value.
            if (!text.trimmed().isEmpty() && text.trimmed() != "-") applyCells(edit, columns);
        });
        connect(edit, &QLineEdit::editingFinished, this, [this, edit, columns] { applyCells(edit, columns); });
    }
    connect(loader_, &ThumbnailLoader::thumbnailReady, this,
            [this](int entry, const QString& name, const Thumbnail& thumbnail) {
                // The table may have been re-read since: the name finds the entry.
                (void)entry;
                // The picture's own size is passed to the browser under the file name; the grid
                // then stores the image under that name and repaints.
                browser_.setPictureSize(name.toStdString(), thumbnail.width, thumbnail.height);
                grid_->setThumbnail(name, thumbnail);
                grid_->update();
                showStatus();
            });
    connect(loader_, &ThumbnailLoader::progress, this, [this](int done, int total) {
        // The bar runs while a screen of thumbnails is being made, and rests empty.
        progress_->setRange(0, std::max(total, 1));
        // With total 0 the range stays 0..1, so Qt does not show its busy indicator. Once done
        // reaches total the value drops to 0. Example: 3 of 8 fills the bar three eighths, and 8
        // of 8 shows it empty.
        progress_->setValue(done >= total ? 0 : done);
    });
}

void ImageBrowserWindow::showTable() {
    // A new fill number means the table was re-read, and old thumbnails are keyed by names that
    // may now be other files. So the thumbnails are cleared and the loader drops results from the
    // old fill. shownFill_ starts at -1 so the first call syncs the loader.
    if (browser_.fillNumber() != shownFill_) {
        shownFill_ = browser_.fillNumber();
        grid_->clearThumbnails();
        loader_->setFill(shownFill_);
    }
    showCells();
}

void ImageBrowserWindow::showCells() {
    {
        // Blocking the bar's signals lets its range and value follow the browser without
        // valueChanged calling setScroll and showCells again. One page step is one screen of rows.
        const QSignalBlocker block(scroll_);
        scroll_->setRange(0, browser_.maxScroll());
        scroll_->setPageStep(browser_.rows());
        scroll_->setSingleStep(1);
        scroll_->setValue(browser_.scroll());
    }
    requestThumbnails();
    grid_->update();
    showStatus();
}

void ImageBrowserWindow::requestThumbnails() {
    std::vector<ThumbnailJob> jobs;
    // Cells take their size when the window is laid out.
    if (!grid_->isVisible()) return;
    const QSize bound = grid_->thumbnailBound();
    for (int entry : browser_.shownEntries()) {
        const QString name = QString::fromStdString(browser_.entries()[size_t(entry)].name);
        // A cell is skipped when its thumbnail exists and is large enough, and a failed file's
        // null image is never retried. Each job carries the current fill so the loader can drop it
        // if the table changes.
        if (const Thumbnail* made = grid_->thumbnail(name); made && !needsLargerThumbnail(*made, bound)) continue;
        jobs.push_back(ThumbnailJob{browser_.fillNumber(), entry, name,
                                    QString::fromStdString(joinBrowserPath(browser_.folder(), name.toStdString())),
                                    bound});
    }
    // Even an empty list is sent. It clears any queued jobs for cells that are no longer on screen
    // and resets the progress count.
    loader_->request(std::move(jobs));
}

void ImageBrowserWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Runs after the base show so the grid is visible and laid out when thumbnails are requested.
    showCells();
}

bool ImageBrowserWindow::screenComplete() const {
    for (int entry : browser_.shownEntries())
        if (!grid_->thumbnail(QString::fromStdString(browser_.entries()[size_t(entry)].name))) return false;
    return true;
}

void ImageBrowserWindow::showStatus() { status_->setText(QString::fromStdString(browser_.statusText())); }

void ImageBrowserWindow::applyCells(QLineEdit* edit, bool columns) {
    // The text is parsed by browserCellsFromText and the browser takes that count. The field is
    // rewritten only when it differs, so the caret does not jump while the typed value already
    // matches. setText does not emit textEdited, so this does not re-enter.
    const int count = browserCellsFromText(edit->text().toStdString());
    if (columns) browser_.setColumns(count);
    else browser_.setRows(count);
    if (edit->text() != QString::number(count)) edit->setText(QString::number(count));
    showCells();
}

void ImageBrowserWindow::stepCells(QLineEdit* edit, bool columns, int step) {
    // Steps from the browser's current count, not from the field text, so a half-typed field is
    // replaced; clampBrowserCells keeps the result in range.
    edit->setText(QString::number(clampBrowserCells((columns ? browser_.columns() : browser_.rows()) + step)));
    applyCells(edit, columns);
}

void ImageBrowserWindow::chooseFolder() {
    // Qt's own dialog is used, showing directories only. A cancelled dialog returns an empty
    // string and changes nothing.
    const QString chosen = QFileDialog::getExistingDirectory(this, "Select a folder to view...",
                                                             QString::fromStdString(browser_.folder()),
                                                             QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    if (chosen.isEmpty()) return;
    browser_.setFolder(chosen.toStdString());
    // A folder that cannot be shown leaves the one shown in the field.
    path_->setText(QString::fromStdString(browser_.folder()));
    showTable();
}

void ImageBrowserWindow::runFileCommand(void (ImageBrowser::*command)()) {
    (browser_.*command)();
    // Only the cells are redrawn here; the fill number is not checked again.
    showCells();
}

void ImageBrowserWindow::openSelected() {
    // Open closes the dialog only when the browser returns a path. Otherwise the window stays open
    // with chosen_ empty.
    chosen_ = browser_.openSelected(settings_);
    if (chosen_) accept();
}

std::optional<std::string> runImageBrowser(QWidget* parent, SettingsStore& settings, QtPrompter& prompter) {
    ImageBrowserWindow window(parent, settings, prompter);
    window.resize(760, 680);
    // The window lives on the stack, so the prompter's parent is restored when this function
    // returns; chosenPath is copied out before that.
    if (window.exec() != QDialog::Accepted) return std::nullopt;
    return window.chosenPath();
}

}  // namespace pixmara::ui
