#pragma once
// The six toolbars of the main window: their buttons (only commands that
// exist), pictures, docking, the "&Toolbars" menu, the menu pictures lent
// by the registered toolbars, and the layout kept in the settings store.

#include <QIcon>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSize>
#include <vector>

#include "app/BarState.h"

class QMainWindow;
class QMenu;
class QToolBar;
class QActionGroup;

namespace pixmara::ui {

class CommandRegistry;

struct ToolbarSpec {
    int id;
    const char* caption;
    QSize imageSize;
    std::vector<int> buttons;  // command ids; 0 is a separator
};

// The toolbars in creation order: "Tools", "Standard", "Animation",
// "Brush", "Image" and the hidden one that only lends pictures.
const std::vector<ToolbarSpec>& toolbarSpecs();

// Loads a button picture with magenta made transparent; its hot version
// becomes the picture shown under the mouse. Null when there is none.
QIcon toolbarIcon(int toolbarId, int commandId);

class ToolbarSet : public QObject {
    Q_OBJECT
public:
    ToolbarSet(QMainWindow* window, CommandRegistry& commands);

    // Fills every toolbar with the buttons of the commands that exist now.
    void rebuild();
    QToolBar* toolbar(int id) const { return bars_.value(id); }
    // The exclusive group of the tool buttons (Paint ... Red Eye Filter).
    QActionGroup* toolGroup() const { return toolGroup_; }

    void addToggleItems(QMenu* menu);
    // Hides a bar none of whose commands is offered now (no grip without
    // buttons) and shows it again once one is; bars the user hid stay hidden.
    void hideEmptyBars();
    // Gives each menu action the picture of the first registered toolbar
    // ("Standard", "Animation", "Brush", "Image", then the hidden one) that
    // has a button for it, and hides pictures of the others.
    void applyMenuIcons(QMenu* menu) const;

    void applyLayout(const BarLayout& layout);
    BarLayout captureLayout() const;

signals:
    // A right click on a button of the "Tools" bar: its settings command.
    void toolButtonRightClicked(int commandId);

private:
    void fillToolsBar(QToolBar* bar, const ToolbarSpec& entry);
    QMainWindow* window_;
    CommandRegistry& commands_;
    QMap<int, QToolBar*> bars_;
    QActionGroup* toolGroup_;
    bool emptyBarsCheckPending_ = false;
};

}  // namespace pixmara::ui
