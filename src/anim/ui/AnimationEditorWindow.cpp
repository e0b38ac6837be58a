/*
 * A tool window that shows a document's frames in a strip of eight cells, for the edit view it
 * currently serves. An AnimationStrip holds the scroll position, the current cell and the swap
 * state; the painting widget draws its thumbnails and passes clicks to cellClicked. The buttons,
 * scroll bar and rate field call the strip, the view or the document, and refresh then brings the
 * scroll bar, labels, form and visibility back into step. The window registers itself as the
 * animation editor hooks, so the playback commands can repaint, hide and reshow it. firstOf_ keeps
 * each document's scroll position while another document is served.
 */
#include "anim/ui/AnimationEditorWindow.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <unordered_set>

#include "image/ui/DibImage.h"
#include "platform/qt/ToolWindowPlacement.h"
#include "settings/SettingsStore.h"
#include "view/ui/CBitmapEditView.h"

namespace pixmara::ui {

namespace {

// The strip is laid out in dialog units; one unit is this many pixels.
constexpr int kUnit = 2;
// Cells are 51 units apart; each picture box is 44 units square inside its cell.
constexpr int kCellPitch = 51;
constexpr int kBox = 44;
// Object names of the eight cell labels, in cell order.
const int kLabelIds[AnimationStrip::kCells] = {1744, 1745, 1746, 1795, 1796, 1797, 1798, 1799};

QRect units(int x, int y, int w, int h) { return QRect(x * kUnit, y * kUnit, w * kUnit, h * kUnit); }

// The image fitted into a w x h box with its aspect ratio kept, centred
// along the shorter side.
QRect fitted(QSize image, QRect box) {
    // An empty image gives an empty rect, so nothing is drawn.
    if (image.isEmpty()) return QRect();
    QSize size = image.scaled(box.size(), Qt::KeepAspectRatio);
    // A very thin image could scale to zero width or height, so at least one pixel is kept. A
    // 200x100 image in an 88x88 box becomes 88x44, offset 22 down.
    size = size.expandedTo(QSize(1, 1));
    return QRect(box.x() + (box.width() - size.width()) / 2, box.y() + (box.height() - size.height()) / 2,
                 size.width(), size.height());
}

}  // namespace

class AnimationStripWidget : public QWidget {
public:
    AnimationStripWidget(AnimationEditorWindow& editor, QWidget* parent) : QWidget(parent), editor_(editor) {
        setObjectName("strip");
        // 416 by 78 units, or 832 by 156 pixels.
        setFixedSize(416 * kUnit, 78 * kUnit);
        for (int k = 0; k < AnimationStrip::kCells; ++k) {
            labels_[k] = new QLabel(this);
            labels_[k]->setObjectName(QStringLiteral("label%1").arg(kLabelIds[k]));
            labels_[k]->setAlignment(Qt::AlignCenter);
            // Each label sits under its cell's picture, in the band between 57 and 72 units.
            labels_[k]->setGeometry(units(5 + kCellPitch * k, 57, kCellPitch - 2, 15));
        }
    }

    void setLabels(const AnimationStrip* strip) {
        for (int k = 0; k < AnimationStrip::kCells; ++k)
            labels_[k]->setText(strip ? QString::fromStdString(strip->cellLabel(k)) : QString());
    }

    static QRect cellBox(int cell) { return units(8 + kCellPitch * cell, 8, kBox, kBox); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(135, 128, 138));
        p.fillRect(units(4, 4, 408, 70), QColor(135, 128, 138));
        p.setPen(QPen(Qt::black, kUnit));
        // The horizontal lines run along the top, between the pictures and the labels, and along
        // the bottom.
        for (int y : {4, 55, 74}) p.drawLine(4 * kUnit, y * kUnit, 412 * kUnit, y * kUnit);
        // kCells + 1 vertical lines bound the eight cells.
        for (int k = 0; k <= AnimationStrip::kCells; ++k)
            p.drawLine((4 + kCellPitch * k) * kUnit, 4 * kUnit, (4 + kCellPitch * k) * kUnit, 74 * kUnit);
        const AnimationStrip* strip = editor_.strip();
        if (!strip) return;
        for (int k = 0; k < AnimationStrip::kCells; ++k) {
            // A cell with no frame, past the end of the sequence, stays empty.
            const std::optional<int> frame = strip->frameInCell(k);
            if (!frame) continue;
            AnimFrame* f = strip->document().frames[size_t(*frame)].get();
            if (!f) continue;
            const QImage thumb = editor_.thumbnailOf(*f);
            if (thumb.isNull()) continue;
            p.drawImage(fitted(thumb.size(), cellBox(k)), thumb);
        }
        if (const std::optional<int> current = strip->currentCell()) {
            // The current frame's cell is outlined in white.
            p.setPen(QPen(Qt::white, kUnit));
            p.setBrush(Qt::NoBrush);
            p.drawRect(QRect(QPoint((5 + kCellPitch * *current) * kUnit, 5 * kUnit),
                             QPoint((5 + kCellPitch * *current + kCellPitch - 2) * kUnit, 55 * kUnit - 1)));
        }
    }

    void mousePressEvent(QMouseEvent* event) override {
        // Converts the click to units so it can be tested against the painted layout.
        const QPoint at = event->position().toPoint() / kUnit;
        if (event->button() != Qt::LeftButton || at.y() < 4 || at.y() > 55 || at.x() < 4) return;
        // Cells start at x = 4 and are 51 units wide: x = 60 lands in cell 1.
        const int cell = (at.x() - 4) / kCellPitch;
        if (cell >= AnimationStrip::kCells) return;
        editor_.cellClicked(cell);
    }

private:
    AnimationEditorWindow& editor_;
    QLabel* labels_[AnimationStrip::kCells] = {};
};

AnimationEditorWindow::AnimationEditorWindow(SettingsStore& settings, QWidget* mainWindow)
    : QDialog(mainWindow, Qt::Tool), settings_(settings), main_(mainWindow) {
    setObjectName("AnimationEditorWindow");
    setWindowTitle("Animation Editor");
    // By default a thumbnail comes from the frame's edited image and nothing is cached;
    // installAnimBindings replaces both hooks.
    frameImage = [](AnimFrame& frame) -> const COXDIB* { return &frame.editedImage(); };
    keepThumbnail = [](const AnimFrame&) { return false; };

    auto* layout = new QVBoxLayout(this);
    stripWidget_ = new AnimationStripWidget(*this, this);
    layout->addWidget(stripWidget_);
    scroll_ = new QScrollBar(Qt::Horizontal, this);
    scroll_->setObjectName("scroll1788");
    scroll_->setSingleStep(1);
    scroll_->setPageStep(3);
    layout->addWidget(scroll_);
    auto* row = new QHBoxLayout;
    add_ = new QPushButton("Add", this);
    add_->setObjectName("add1055");
    remove_ = new QPushButton("Remove", this);
    remove_->setObjectName("remove1063");
    swap_ = new QPushButton("Swap", this);
    swap_->setObjectName("swap1180");
    playAt_ = new QLabel("Play at", this);
    playAt_->setObjectName("label1830");
    rate_ = new QLineEdit(this);
    rate_->setObjectName("rate1205");
    rate_->setMaximumWidth(60);
    perSecond_ = new QLabel("frames per second", this);
    perSecond_->setObjectName("label1829");
    for (QWidget* w : {static_cast<QWidget*>(add_), static_cast<QWidget*>(remove_), static_cast<QWidget*>(swap_)})
        row->addWidget(w);
    row->addStretch();
    for (QWidget* w : {static_cast<QWidget*>(playAt_), static_cast<QWidget*>(rate_), static_cast<QWidget*>(perSecond_)})
        row->addWidget(w);
    layout->addLayout(row);
    // Without auto-default, pressing Enter in the rate field does not click Add.
    for (QPushButton* b : {add_, remove_, swap_}) b->setAutoDefault(false);

    connect(add_, &QPushButton::clicked, this, [this] { runFrameCommand(FrameCommand::AddFrame); });
    connect(remove_, &QPushButton::clicked, this, [this] { runFrameCommand(FrameCommand::RemoveFrame); });
    // Swap only arms the strip; the next cell click completes the swap in cellClicked.
    connect(swap_, &QPushButton::clicked, this, [this] {
        if (!strip_) return;
        strip_->startSwap();
        stripWidget_->setCursor(Qt::SplitHCursor);
    });
    connect(scroll_, &QScrollBar::valueChanged, this, &AnimationEditorWindow::scrolled);
    connect(rate_, &QLineEdit::textEdited, this, &AnimationEditorWindow::rateEdited);
    // The destructor removes the registration only while this window is still the registered one.
    setAnimationEditorHooks(this);
}

AnimationEditorWindow::~AnimationEditorWindow() {
    if (&animationEditorHooks() == this) setAnimationEditorHooks(nullptr);
}

QWidget* AnimationEditorWindow::stripWidget() const { return stripWidget_; }

QPoint AnimationEditorWindow::cellCentre(int cell) const { return AnimationStripWidget::cellBox(cell).center(); }

void AnimationEditorWindow::openFor(CBitmapEditView* view) {
    if (!view) return;
    CAnimDoc& doc = view->document();
    // A playing sequence does not open the editor; a batch can always open it.
    if (doc.playback.playing && !doc.isBatch) return;
    view->eraseToolPreview();
    serve(view);
    // The rate is loaded again on every opening, so changes made elsewhere show up.
    rate_->setText(QString::fromStdString(rateText(doc.playback.framesPerSecond)));
    if (!placed_) {
        // First opening: the strip starts three frames before the current
        // one, the window near the main window's top right corner.
        placed_ = true;
        strip_->placeForOpening();
        adjustSize();
        // Its right edge 130 pixels left of the main window's and its top
        // 80 below, then moved to where it leaves the picture in sight.
        const QRect main = main_ ? main_->geometry() : QRect();
        moveToolWindow(this, QPoint(main.x() + main.width() - 130 - width(), main.y() + 80), main_);
    }
    open_ = true;
    refresh();
    show();
    raise();
}

void AnimationEditorWindow::serve(CBitmapEditView* view) {
    // For the same view with a strip already built, or with no view before and after, only a
    // refresh is needed.
    if (view == view_ && (strip_ || !view)) {
        refresh();
        return;
    }
    if (view_) disconnect(view_, nullptr, this, nullptr);
    // The outgoing document's first visible frame is remembered, so coming back to it restores the
    // scroll.
    if (strip_) firstOf_[&strip_->document()] = strip_->first();
    view_ = view;
    strip_.reset();
    if (view_) {
        CAnimDoc* doc = &view_->document();
        // Documents that closed meanwhile are forgotten first.
        const auto& open = CAnimDoc::openDocuments();
        // Entries are keyed by address, so closed documents are dropped before a new one can take
        // the same address.
        std::erase_if(firstOf_, [&open](const auto& entry) {
            return std::find(open.begin(), open.end(), entry.first) == open.end();
        });
        const auto known = firstOf_.find(doc);
        strip_.emplace(*doc, known == firstOf_.end() ? 0 : known->second);
        // A closing view takes its document's strip with it.
        connect(view_, &QObject::destroyed, this, [this] {
            strip_.reset();
            refresh();
        });
        rate_->setText(QString::fromStdString(rateText(view_->document().playback.framesPerSecond)));
    }
    endSwap();
    refresh();
}

void AnimationEditorWindow::applyForm() {
    // A batch shows the Batch Image Viewer form, which has no swap button and no rate controls.
    viewerForm_ = strip_ && strip_->document().isBatch;
    setWindowTitle(viewerForm_ ? "Batch Image Viewer" : "Animation Editor");
    for (QWidget* w : {static_cast<QWidget*>(swap_), static_cast<QWidget*>(playAt_), static_cast<QWidget*>(rate_),
                       static_cast<QWidget*>(perSecond_)})
        w->setVisible(!viewerForm_);
}

void AnimationEditorWindow::syncScrollBar() {
    // Setting the range or value emits valueChanged; syncing_ keeps scrolled from treating that as
    // a user scroll.
    syncing_ = true;
    if (strip_) {
        // The described range holds a page of eight cells: the bar stops
        // where the last eight frames show (a QScrollBar's maximum is the
        // last first position, not the range's end).
        const StripScroll s = strip_->scroll();
        // With a maximum of 19 and a page of eight, the bar runs from 0 to 12.
        scroll_->setRange(0, std::max(0, s.maximum - (StripScroll::kPage - 1)));
        scroll_->setValue(strip_->scrollPosition());
    } else {
        scroll_->setRange(0, 0);
    }
    syncing_ = false;
}

void AnimationEditorWindow::refresh() {
    // The strip scrolls to keep the current frame visible before the scroll bar and labels are
    // synced to it.
    if (strip_) strip_->keepCurrentVisible();
    applyForm();
    syncScrollBar();
    forgetStaleThumbnails();
    stripWidget_->setLabels(strip_ ? &*strip_ : nullptr);
    stripWidget_->update();
    hideWhilePlaying();
}

void AnimationEditorWindow::hideWhilePlaying() {
    if (!strip_ || !strip_->document().playback.playing || strip_->document().isBatch || !isVisible()) return;
    // Play was pressed: the window steps aside on the next pass of the event
    // loop, after the command that started playback has finished.
    QTimer::singleShot(0, this, [this] {
        // Play may have stopped before this runs, so the check is made again.
        if (strip_ && strip_->document().playback.playing) hide();
    });
}

void AnimationEditorWindow::refreshEditors(CAnimDoc& doc) {
    if (strip_ && &strip_->document() == &doc) refresh();
}

void AnimationEditorWindow::refreshForShownFrame(CAnimDoc& doc) {
    if (!strip_ || &strip_->document() != &doc) return;
    // While play hides the editor, each shown frame would only repaint a hidden window.
    if (doc.playback.playing && !isVisible()) return;  // nothing to draw while it plays
    refresh();
}

void AnimationEditorWindow::showEditorAgain() {
    // The editor shows again only if the user had not closed it.
    if (!open_) return;
    refresh();
    show();
}

void AnimationEditorWindow::repaintEditor() { refresh(); }

void AnimationEditorWindow::done(int result) {
    // Escape closes the editor as its close button does: it stays closed
    // when playback stops.
    open_ = false;
    endSwap();
    QDialog::done(result);
}

void AnimationEditorWindow::closeEvent(QCloseEvent* event) {
    open_ = false;
    endSwap();
    QDialog::closeEvent(event);
}

void AnimationEditorWindow::leaveEvent(QEvent* event) {
    // Swap mode ends when the mouse leaves; the keys go back to the view.
    endSwap();
    // Focus goes back to the view only when the editor held it, so keys do not move focus away
    // from another window.
    if (view_ && isActiveWindow()) {
        view_->window()->activateWindow();
        view_->setFocus();
    }
    QDialog::leaveEvent(event);
}

void AnimationEditorWindow::endSwap() {
    if (strip_) strip_->endSwap();
    stripWidget_->unsetCursor();
}

void AnimationEditorWindow::cellClicked(int cell) {
    if (!strip_ || !view_) return;
    CAnimDoc& doc = strip_->document();
    const bool swapping = strip_->swapMode();
    // A click that changes nothing, such as one on an empty cell, returns early.
    if (!strip_->click(cell)) return;
    stripWidget_->unsetCursor();
    // Dropping the shown frame first makes showFrame draw again even at the same index, where a
    // swap may have put another frame.
    view_->forgetShownFrame();
    view_->showFrame(doc.currentFrame);
    // A swap changes the frame order for every view of the document, not just this one.
    if (swapping) updateAllViews(doc, view_);
    view_->repaintView();
    refresh();
}

void AnimationEditorWindow::scrolled(int position) {
    if (syncing_ || !strip_) return;
    // During play the bar is held at the strip's position instead of scrolling.
    if (strip_->document().playback.playing) {
        syncScrollBar();
        return;
    }
    strip_->scrollTo(position);
    stripWidget_->setLabels(&*strip_);
    stripWidget_->update();
}

void AnimationEditorWindow::rateEdited(const QString& text) {
    if (!strip_) return;
    // When the rate text is normalised, applyRateText returns the text to show in the field.
    if (const std::optional<std::string> shown = applyRateText(strip_->document(), text.toStdString(), settings_))
        rate_->setText(QString::fromStdString(*shown));
}

void AnimationEditorWindow::runFrameCommand(FrameCommand command) {
    if (!view_) return;
    view_->runFrameCommand(command);
    refresh();
}

QImage AnimationEditorWindow::thumbnailOf(AnimFrame& frame) {
    // The cache is keyed by frame serial and holds only frames the keep hook selects.
    const bool keep = keepThumbnail && keepThumbnail(frame);
    if (keep) {
        if (auto it = kept_.find(frame.serial); it != kept_.end()) return it->second;
    }
    const COXDIB* image = frameImage ? frameImage(frame) : &frame.editedImage();
    if (!image || image->IsEmpty()) return QImage();
    // Only the cell's pixels are sampled (nearest pixel), so a large frame
    // costs no more than a small one.
    const QRect fit = fitted(QSize(image->Width(), image->Height()), QRect(0, 0, kBox * kUnit, kBox * kUnit));
    // The thumbnail is built at its fitted size, so the whole image drawn into it at this zoom
    // fills it.
    QImage small(fit.size(), QImage::Format_RGB32);
    if (small.isNull()) return small;
    small.fill(QColor(135, 128, 138));  // a last row or column the rounding leaves
    const double zoom = double(fit.width()) / image->Width();
    // If drawing fails, a null image is returned, and the cell stays empty.
    if (!qt::drawZoomed(*image, zoom, QPoint(0, 0), small, small.rect())) return QImage();
    if (keep) kept_[frame.serial] = small;
    return small;
}

// Cached thumbnails are dropped once no open document holds a frame with their serial.
void AnimationEditorWindow::forgetStaleThumbnails() {
    if (kept_.empty()) return;
    std::unordered_set<uint64_t> alive;
    for (CAnimDoc* doc : CAnimDoc::openDocuments())
        for (const auto& f : doc->frames)
            if (f) alive.insert(f->serial);
    for (auto it = kept_.begin(); it != kept_.end();)
        it = alive.count(it->first) ? std::next(it) : kept_.erase(it);
}

}  // namespace pixmara::ui
