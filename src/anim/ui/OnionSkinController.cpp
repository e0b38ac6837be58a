/*
 * Drives the onion skin: a checkable toggle action, a settings action that runs a small dialog
 * through the prompter, and the ghost underlay that each attached edit view asks for while
 * painting. Every settings change goes through apply, which clamps, saves, brings the toggle into
 * line, drops all cached ghosts and repaints the views. underlayFor composes ghosts for the shown
 * frame and keeps the latest few in a most-recent-first deque, matched by document, shown frame
 * serial, neighbour serials and image size. A view's frameShown signal drops its document's
 * entries, so the next paint composes them afresh.
 */
#include "anim/ui/OnionSkinController.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPainter>
#include <QSpinBox>

#include "platform/qt/QtPrompter.h"
#include "settings/SettingsStore.h"
#include "view/ui/CBitmapEditView.h"

namespace pixmara::ui {

namespace {

// Cache size: the fifth new composition pushes out the oldest entry.
constexpr size_t kCachedFrames = 4;

// A small picture for the toolbar: three offset squares, faint to solid.
QIcon onionIcon() {
    QPixmap pixmap(16, 15);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.fillRect(QRect(1, 1, 8, 8), QColor(224, 96, 80, 110));
    p.fillRect(QRect(7, 6, 8, 8), QColor(64, 96, 224, 110));
    p.fillRect(QRect(4, 3, 8, 8), QColor(40, 40, 40));
    return QIcon(pixmap);
}

// Frames before and after range over 0 to kMaxFrames and opacity over 1 to 100; the values go back
// into the dialog only on OK.
bool runOnionSkinWindow(OnionSkinDialog& dialog, QWidget* parent) {
    QDialog window(parent);
    window.setObjectName("OnionSkinWindow");
    window.setWindowTitle("Onion Skin");
    auto* form = new QFormLayout(&window);
    auto spin = [&window](const char* name, int low, int high, int value) {
        auto* box = new QSpinBox(&window);
        box->setObjectName(name);
        box->setRange(low, high);
        box->setValue(value);
        return box;
    };
    OnionSkinSettings& v = dialog.values;
    QSpinBox* before = spin("framesBefore", 0, OnionSkinSettings::kMaxFrames, v.framesBefore);
    QSpinBox* after = spin("framesAfter", 0, OnionSkinSettings::kMaxFrames, v.framesAfter);
    QSpinBox* opacity = spin("opacity", 1, 100, v.opacity);
    opacity->setSuffix(" %");
    auto* tint = new QCheckBox("Tint earlier frames red, later frames blue", &window);
    tint->setObjectName("tint");
    tint->setChecked(v.tint);
    form->addRow("Frames before:", before);
    form->addRow("Frames after:", after);
    form->addRow("Opacity:", opacity);
    form->addRow(tint);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &window);
    form->addRow(box);
    QObject::connect(box, &QDialogButtonBox::accepted, &window, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, &window, &QDialog::reject);
    if (window.exec() != QDialog::Accepted) return false;
    v.framesBefore = before->value();
    v.framesAfter = after->value();
    v.opacity = opacity->value();
    v.tint = tint->isChecked();
    return true;
}

}  // namespace

void registerOnionSkinWindow(QtPrompter& prompter) {
    prompter.registerDialog<OnionSkinDialog>(
        [](QWidget* parent, OnionSkinDialog& d) { return runOnionSkinWindow(d, parent); });
}

OnionSkinController::OnionSkinController(SettingsStore& settings, platform::Prompter& prompter, QObject* parent)
    : QObject(parent), store_(settings), prompter_(prompter), values_(OnionSkinSettings::load(settings)) {
    toggle_ = new QAction("Onion S&kin", this);
    toggle_->setObjectName("command34960");
    toggle_->setCheckable(true);
    toggle_->setChecked(values_.enabled);
    toggle_->setStatusTip("Show the frames before and after the current one as faint ghosts");
    toggle_->setToolTip("Onion Skin");
    toggle_->setIcon(onionIcon());
    // Toggling goes through apply with only enabled changed, so the choice is saved and the ghosts
    // redrawn like any other setting.
    connect(toggle_, &QAction::toggled, this, [this](bool on) {
        OnionSkinSettings next = values_;
        next.enabled = on;
        apply(next);
    });
    settingsCommand_ = new QAction("Onion Skin Settings...", this);
    settingsCommand_->setObjectName("command34961");
    settingsCommand_->setStatusTip("Choose how many frames the onion skin shows and how strongly");
    connect(settingsCommand_, &QAction::triggered, this, &OnionSkinController::editSettings);
}

void OnionSkinController::apply(const OnionSkinSettings& values) {
    OnionSkinSettings next = values;
    next.clamp();
    // Unchanged values stop here, with no save or repaint. This also ends the round trip when the
    // setChecked below fires toggled again, since values_ already holds the new state.
    if (next == values_) return;
    values_ = next;
    values_.save(store_);
    if (toggle_->isChecked() != values_.enabled) toggle_->setChecked(values_.enabled);
    // The ghosts depend on every setting, so none of the cached ones can be reused.
    cache_.clear();
    repaintViews();
}

void OnionSkinController::editSettings() {
    OnionSkinDialog dialog;
    dialog.values = values_;
    if (!prompter_.run(dialog)) return;
    // The dialog has no on/off control, so the current state is carried over.
    dialog.values.enabled = values_.enabled;
    apply(dialog.values);
}

void OnionSkinController::attach(CBitmapEditView* view) {
    // Null and repeated attaches are ignored; entries left null by destroyed views are removed
    // before the new one is added.
    if (!view || views_.contains(view)) return;
    views_.removeAll(nullptr);
    views_.append(view);
    view->setUnderlaySource([this](CBitmapEditView& v) { return underlayFor(v); });
    // A frame change (a step, a click in the strip, frames added, removed
    // or converted) composes the ghosts afresh.
    connect(view, &CBitmapEditView::frameShown, this, [this, view] { forget(&view->document()); });
}

void OnionSkinController::forget(const CAnimDoc* doc) {
    // Removes every cached entry of that document, whichever frame it was composed for.
    std::erase_if(cache_, [doc](const Ghosts& g) { return g.doc == doc; });
}

void OnionSkinController::repaintViews() {
    // Views destroyed since they were attached have null pointers and are removed before update is
    // called.
    views_.removeAll(nullptr);
    for (const QPointer<CBitmapEditView>& v : views_) v->update();
}

// Collects the serials from framesBefore frames before index to framesAfter after it, limited to
// the sequence and including the shown frame; an empty slot gives 0. With 10 frames, index 1,
// before 2 and after 1, i runs from 0 to 2, giving three serials.
std::vector<uint64_t> OnionSkinController::neighboursOf(const CAnimDoc& doc, int index) const {
    std::vector<uint64_t> serials;
    const int n = int(doc.frames.size());
    for (int i = std::max(0, index - values_.framesBefore); i <= std::min(n - 1, index + values_.framesAfter); ++i)
        serials.push_back(doc.frames[size_t(i)] ? doc.frames[size_t(i)]->serial : 0);
    return serials;
}

std::optional<ViewUnderlay> OnionSkinController::underlayFor(CBitmapEditView& view) {
    if (!values_.enabled) return std::nullopt;
    const CAnimDoc& doc = view.document();
    // Playing shows the animation itself, without ghosts.
    if (doc.playback.playing || doc.isBatch || doc.frames.size() < 2) return std::nullopt;
    AnimFrame* frame = view.shownFrame();
    const COXDIB* shown = view.displayedImage();
    if (!frame || !shown || shown->IsEmpty()) return std::nullopt;
    const int index = frame->index;
    // The frame must still sit at its own index; a frame whose index no longer matches gets no
    // ghosts.
    if (index < 0 || index >= int(doc.frames.size()) || doc.frames[size_t(index)].get() != frame) return std::nullopt;
    std::vector<uint64_t> neighbours = neighboursOf(doc, index);
    // The neighbour serials catch frames added, removed or reordered around the shown one, and the
    // size catches a resized image, even when no frameShown signal dropped the entry.
    auto same = [&](const Ghosts& g) {
        return g.doc == &doc && g.shown == frame->serial && g.neighbours == neighbours && g.width == shown->Width() &&
               g.height == shown->Height();
    };
    auto it = std::find_if(cache_.begin(), cache_.end(), same);
    if (it == cache_.end()) {
        Ghosts g;
        g.doc = &doc;
        g.shown = frame->serial;
        g.neighbours = std::move(neighbours);
        g.width = shown->Width();
        g.height = shown->Height();
        g.transparent = transparentColour(doc, *shown);
        g.image = composeGhosts(doc, index, *shown, g.transparent, values_);
        ++compositions_;
        cache_.push_front(std::move(g));
        // Each new composition goes to the front, so eviction from the back drops the least
        // recently composed entry.
        if (cache_.size() > kCachedFrames) cache_.pop_back();
        it = cache_.begin();
    }
    // An entry whose composition gave no image is cached as well, so that frame returns no
    // underlay without being composed again.
    if (!it->image) return std::nullopt;
    // The image pointer refers into the cache entry; the controller, not the view, owns the
    // picture.
    return ViewUnderlay{&*it->image, it->transparent};
}

}  // namespace pixmara::ui
