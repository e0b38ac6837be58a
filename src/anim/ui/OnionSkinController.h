#pragma once
// The onion skin in the edit views: the "Onion S&kin" toggle (34960, in
// the "&Anim" menu and the Animation toolbar), "Onion Skin Settings..."
// (34961) with its small dialog, and the ghost picture each attached view
// draws under the transparent pixels of its frame. Ghosts are composed when
// a view first draws a frame and kept until the frame changes, so painting
// costs no more with the onion skin on.

#include <QAction>
#include <QObject>
#include <QPointer>
#include <deque>
#include <optional>
#include <vector>

#include "anim/OnionSkin.h"
#include "view/ui/ViewRenderer.h"

namespace pixmara {
class SettingsStore;
}

namespace pixmara::ui {

class CBitmapEditView;

class OnionSkinController : public QObject {
    Q_OBJECT
public:
    OnionSkinController(SettingsStore& settings, platform::Prompter& prompter, QObject* parent = nullptr);

    QAction* toggleAction() const { return toggle_; }
    QAction* settingsAction() const { return settingsCommand_; }
    const OnionSkinSettings& settings() const { return values_; }
    // Takes new values, keeps them in the settings file and redraws.
    void apply(const OnionSkinSettings& values);

    // The view draws the ghosts from now on (while the onion skin is on).
    void attach(CBitmapEditView* view);
    // How many times ghosts were composed (a new frame, new settings).
    int compositions() const { return compositions_; }

private:
    struct Ghosts {
        const CAnimDoc* doc = nullptr;
        uint64_t shown = 0;
        std::vector<uint64_t> neighbours;  // serials, in frame order
        int width = 0, height = 0;
        uint32_t transparent = 0;
        std::optional<COXDIB> image;
    };
    std::optional<ViewUnderlay> underlayFor(CBitmapEditView& view);
    std::vector<uint64_t> neighboursOf(const CAnimDoc& doc, int index) const;
    void forget(const CAnimDoc* doc);
    void repaintViews();
    void editSettings();

    SettingsStore& store_;
    platform::Prompter& prompter_;
    OnionSkinSettings values_;
    QAction* toggle_;
    QAction* settingsCommand_;
    std::deque<Ghosts> cache_;  // most recent first, a few entries
    QList<QPointer<CBitmapEditView>> views_;
    int compositions_ = 0;
};

// The Qt window of OnionSkinDialog.
class QtPrompter;
void registerOnionSkinWindow(QtPrompter& prompter);

}  // namespace pixmara::ui
