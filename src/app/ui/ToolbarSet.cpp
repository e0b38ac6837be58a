/*
 * Creates one QToolBar per entry of a fixed table and fills it with actions found in the command
 * registry. The bars follow as commands appear and disappear. rebuild refills the bars.
 * hideEmptyBars hides bars with no visible action and shows again only those it hid itself, which
 * it marks with the hiddenEmpty property. applyLayout and captureLayout translate between the
 * window's dock areas and a BarLayout, whose dock bar records list bar ids in rows separated by 0,
 * and applyMenuIcons lends the same pictures to menu items.
 */
#include "app/ui/ToolbarSet.h"

#include <QActionGroup>
#include <QBitmap>
#include <QFile>
#include <QGridLayout>
#include <QMainWindow>
#include <QMenu>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <climits>

#include "platform/qt/CommandRegistry.h"

namespace pixmara::ui {

namespace {

// Tools toolbar buttons 0..16 are the exclusive tools; 18, 19 and 21 are
// check buttons; the rest push buttons.
bool isExclusiveTool(size_t position) { return position <= 16; }
// Positions are indexes into the spec's button list, counted before missing commands are skipped.
bool isCheckButton(size_t position) { return position == 18 || position == 19 || position == 21; }

// Bars whose pictures may decorate menu items, searched in this order; Tools is not among them.
constexpr int kRegisteredForMenus[] = {128, 129, 131, 133, 136};

QPixmap loadTransparent(const QString& path) {
    if (!QFile::exists(path)) return {};
    QPixmap pixmap(path);
    if (pixmap.isNull()) return pixmap;
    // Pure magenta pixels become transparent; a path that does not exist gives a null pixmap
    // without any attempt to load.
    pixmap.setMask(pixmap.createMaskFromColor(QColor(255, 0, 255), Qt::MaskInColor));
    return pixmap;
}

// Any unknown dock id falls back to the top area, just as any other area maps to the top dock in
// dockOfArea.
Qt::ToolBarArea areaOfDock(int dockId) {
    switch (dockId) {
        case kDockBarLeft: return Qt::LeftToolBarArea;
        case kDockBarRight: return Qt::RightToolBarArea;
        case kDockBarBottom: return Qt::BottomToolBarArea;
        default: return Qt::TopToolBarArea;
    }
}

int dockOfArea(Qt::ToolBarArea area) {
    switch (area) {
        case Qt::LeftToolBarArea: return kDockBarLeft;
        case Qt::RightToolBarArea: return kDockBarRight;
        case Qt::BottomToolBarArea: return kDockBarBottom;
        default: return kDockBarTop;
    }
}

}  // namespace

const std::vector<ToolbarSpec>& toolbarSpecs() {
    // Built once, on first call. In each button list a 0 marks a group boundary; entry 136 exists
    // only to lend pictures.
    static const std::vector<ToolbarSpec> specs = {
        {130, "Tools", QSize(20, 20),
         {32775, 32779, 32792, 32784, 32781, 32780, 32782, 32783, 32785, 32787, 32777, 32788, 32778, 32790, 32789,
          32791, 32776, 32786, 32793, 32794, 32798, 32795, 32796, 32797, 32886, 33640, 32800, 32801}},
        {128, "Standard", QSize(16, 15), {57600, 57601, 33500, 0, 33621, 33622, 0, 57607, 0, 57648, 0, 33611}},
        {129, "Animation", QSize(16, 15), {32756, 0, 32881, 32880, 32884, 32883, 32885, 33524, 0, 34960}},
        {131, "Brush", QSize(16, 15), {33651, 0, 33503, 33505, 33529, 33502, 33531, 33628}},
        {133, "Image", QSize(16, 15), {32751, 0, 33608, 33525, 0, 33521, 33664, 0, 33624, 33619}},
        {136, "", QSize(16, 15),
         {33639, 32895, 33523, 33522, 32754, 32773, 32774, 32755, 57643, 57644, 57632, 33650}},
    };
    return specs;
}

QIcon toolbarIcon(int toolbarId, int commandId) {
    // Example: toolbar 128 and command 57600 look for :/toolbars/128/57600.bmp and an optional
    // 57600_hot.bmp, which becomes the Active-mode picture.
    const QString base = QString(":/toolbars/%1/%2").arg(toolbarId).arg(commandId);
    const QPixmap normal = loadTransparent(base + ".bmp");
    // Without the normal picture no icon is returned, even when a hot one exists.
    if (normal.isNull()) return {};
    QIcon icon(normal);
    const QPixmap hot = loadTransparent(base + "_hot.bmp");
    if (!hot.isNull()) icon.addPixmap(hot, QIcon::Active);
    return icon;
}

ToolbarSet::ToolbarSet(QMainWindow* window, CommandRegistry& commands)
    : QObject(window), window_(window), commands_(commands), toolGroup_(new QActionGroup(this)) {
    toolGroup_->setExclusive(true);
    for (const auto& entry : toolbarSpecs()) {
        auto* bar = new QToolBar(QString::fromUtf8(entry.caption), window);
        bar->setObjectName(QString("toolbar%1").arg(entry.id));
        bar->setIconSize(entry.imageSize);
        bar->setMovable(true);
        bar->setFloatable(true);
        // Tools is limited to the side docks and starts on the left; every other bar starts at the
        // top.
        if (entry.id == 130) bar->setAllowedAreas(Qt::LeftToolBarArea | Qt::RightToolBarArea);
        window->addToolBar(entry.id == 130 ? Qt::LeftToolBarArea : Qt::TopToolBarArea, bar);
        if (entry.id == 136) {
            // Only lends its pictures: never shown, never listed.
            bar->hide();
            bar->toggleViewAction()->setVisible(false);
        }
        // The user's own choice wins over hiding an empty bar.
        connect(bar->toggleViewAction(), &QAction::triggered, bar, [bar] { bar->setProperty("hiddenEmpty", false); });
        // The other methods look bars up here by table id and expect every id of the table to be
        // present.
        bars_.insert(entry.id, bar);
    }
    rebuild();
    // Commands come and go with documents and views: the bars follow once
    // the changes of an event have settled.
    for (const auto& entry : toolbarSpecs())
        for (int id : entry.buttons)
            if (QAction* action = id ? commands_.find(id) : nullptr)
                connect(action, &QAction::changed, this, [this] {
                    // Only commands registered at construction are watched. Many actions can
                    // change in one event; the flag lets only the first one queue a check, and the
                    // zero-delay timer runs it once that event is done.
                    if (emptyBarsCheckPending_) return;
                    emptyBarsCheckPending_ = true;
                    QTimer::singleShot(0, this, [this] {
                        emptyBarsCheckPending_ = false;
                        hideEmptyBars();
                    });
                });
}

void ToolbarSet::fillToolsBar(QToolBar* bar, const ToolbarSpec& entry) {
    // Two columns: the buttons sit in a grid that wraps after every second one.
    auto* grid = new QWidget(bar);
    // The grid replaces the bar's usual single row of actions so that Tools can be two buttons
    // wide.
    auto* layout = new QGridLayout(grid);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(1);
    int placed = 0;
    for (size_t i = 0; i < entry.buttons.size(); ++i) {
        QAction* action = commands_.find(entry.buttons[i]);
        if (!action) continue;
        // Tool actions join one exclusive group, so checking one unchecks the others.
        if (isExclusiveTool(i)) {
            action->setCheckable(true);
            toolGroup_->addAction(action);
        } else if (isCheckButton(i)) {
            action->setCheckable(true);
        }
        // A picture is added only when the command has none, so icons set elsewhere are kept.
        if (action->icon().isNull()) action->setIcon(toolbarIcon(entry.id, entry.buttons[i]));
        auto* button = new QToolButton(grid);
        button->setDefaultAction(action);
        button->setAutoRaise(true);
        button->setIconSize(entry.imageSize);
        button->setObjectName(QString("button%1").arg(entry.buttons[i]));
        button->setContextMenuPolicy(Qt::CustomContextMenu);
        const int id = entry.buttons[i];
        connect(button, &QToolButton::customContextMenuRequested, this, [this, button, id] {
            // The button looks pressed for a moment, then the settings open.
            button->setDown(true);
            // The timer is tied to the button, so it does not fire if the button is deleted first.
            QTimer::singleShot(100, button, [this, button, id] {
                button->setDown(false);
                emit toolButtonRightClicked(id);
            });
        });
        // placed counts only buttons actually created, so a missing command leaves no gap; the
        // fifth button placed goes to row 2, column 0.
        layout->addWidget(button, placed / 2, placed % 2);
        ++placed;
    }
    bar->addWidget(grid);
}

void ToolbarSet::rebuild() {
    for (const auto& entry : toolbarSpecs()) {
        QToolBar* bar = bars_.value(entry.id);
        // clear removes the earlier actions, so each run starts from an empty bar.
        bar->clear();
        if (entry.id == 130) {
            fillToolsBar(bar, entry);
            continue;
        }
        // Separators only between groups that have buttons.
        bool pendingSeparator = false;
        for (int id : entry.buttons) {
            if (id == 0) {
                // A separator is wanted only if something came before: in Standard, if 57600,
                // 57601 and 33500 are all missing, the first 0 leaves the flag false and no
                // separator leads the bar. Several empty groups in a row still give one separator.
                pendingSeparator = !bar->actions().isEmpty();
                continue;
            }
            QAction* action = commands_.find(id);
            if (!action) continue;
            if (pendingSeparator) bar->addSeparator();
            pendingSeparator = false;
            if (action->icon().isNull()) action->setIcon(toolbarIcon(entry.id, id));
            bar->addAction(action);
        }
    }
}

void ToolbarSet::hideEmptyBars() {
    for (const auto& entry : toolbarSpecs()) {
        // Bar 136 stays hidden and takes no part in this check.
        if (entry.id == 136) continue;
        QToolBar* bar = bars_.value(entry.id);
        const bool offered = std::any_of(entry.buttons.begin(), entry.buttons.end(), [this](int id) {
            const QAction* action = id ? commands_.find(id) : nullptr;
            return action && action->isVisible();
        });
        // A bar the user hid is left alone and not marked, so it does not come back when its
        // commands return.
        if (!offered && !bar->isHidden()) {
            bar->hide();
            bar->setProperty("hiddenEmpty", true);
        } else if (offered && bar->property("hiddenEmpty").toBool()) {
            bar->setProperty("hiddenEmpty", false);
            bar->show();
        }
    }
}

void ToolbarSet::addToggleItems(QMenu* menu) {
    // Order of the menu items; bar 136 is left out so it can never be shown from the menu.
    for (int id : {130, 133, 129, 131, 128}) {
        QAction* toggle = bars_.value(id)->toggleViewAction();
        toggle->setObjectName(QString("toggle%1").arg(id));
        menu->addAction(toggle);
    }
    QStatusBar* status = window_->statusBar();
    auto* toggle = menu->addAction("Status Bar");
    toggle->setObjectName("toggle59393");
    toggle->setCheckable(true);
    // Before the window is shown, isVisibleTo already tells whether the status bar will appear.
    toggle->setChecked(status->isVisibleTo(window_) || !status->isHidden());
    connect(toggle, &QAction::toggled, status, &QStatusBar::setVisible);
    // The check mark is synced each time the menu opens, since applyLayout and other code can show
    // or hide the status bar without this action.
    connect(menu, &QMenu::aboutToShow, toggle, [toggle, status] { toggle->setChecked(!status->isHidden()); });
}

void ToolbarSet::applyMenuIcons(QMenu* menu) const {
    for (QAction* action : menu->actions()) {
        if (action->menu()) {
            applyMenuIcons(action->menu());
            continue;
        }
        bool ok = false;
        // Menu items carry their command id in data(); items without a numeric, non-zero id are
        // left untouched.
        const int id = action->data().toInt(&ok);
        if (!ok || id == 0) continue;
        QIcon icon;
        for (int barId : kRegisteredForMenus) {
            // Every id in kRegisteredForMenus has a table entry, so this lookup finds one; the
            // first bar holding the command and a picture file wins.
            const auto& entry = *std::find_if(toolbarSpecs().begin(), toolbarSpecs().end(),
                                             [barId](const ToolbarSpec& s) { return s.id == barId; });
            if (std::find(entry.buttons.begin(), entry.buttons.end(), id) == entry.buttons.end()) continue;
            icon = toolbarIcon(barId, id);
            if (!icon.isNull()) break;
        }
        if (icon.isNull()) {
            // Items with no picture show no icon in the menu, even if their action has one from
            // elsewhere.
            action->setIconVisibleInMenu(false);
        } else {
            if (action->icon().isNull()) action->setIcon(icon);
            action->setIconVisibleInMenu(true);
        }
    }
}

void ToolbarSet::applyLayout(const BarLayout& layout) {
    // Only bars with a stored dock are taken out; the others keep their place.
    for (const auto& entry : toolbarSpecs())
        if (layout.dockOf(entry.id) != 0) window_->removeToolBar(bars_.value(entry.id));
    // Re-add the docked bars row by row, in each dock bar's order.
    for (const auto& record : layout.bars) {
        if (!record.isDockBar()) continue;
        const Qt::ToolBarArea area = areaOfDock(record.barId);
        bool first = true;
        for (int child : record.children) {
            if (child == 0) {
                // A 0 starts a new row, except before the first bar of a dock. Example: children
                // {0, 128, 129, 0, 133, 0} put 128 and 129 in one row and 133 in the next.
                if (!first) window_->addToolBarBreak(area);
                continue;
            }
            QToolBar* bar = bars_.value(child);
            // Ids with no bar of their own are skipped.
            if (!bar) continue;
            window_->addToolBar(area, bar);
            first = false;
        }
    }
    for (const auto& entry : toolbarSpecs()) {
        QToolBar* bar = bars_.value(entry.id);
        const BarRecord* record = layout.find(entry.id);
        // A bar left outside every area, such as one removed above but named in no dock record,
        // goes back to its starting area.
        if (!window_->toolBarArea(bar)) window_->addToolBar(entry.id == 130 ? Qt::LeftToolBarArea : Qt::TopToolBarArea, bar);
        // The stored layout is the user's choice; empty bars are hidden afresh after it.
        bar->setProperty("hiddenEmpty", false);
        // Without a record a bar is shown, except 136.
        bar->setVisible(record ? record->visible : entry.id != 136);
    }
    if (const BarRecord* status = layout.find(kStatusBarId)) window_->statusBar()->setVisible(status->visible);
}

BarLayout ToolbarSet::captureLayout() const {
    BarLayout layout;
    // The screen size is recorded only when the window has a screen; otherwise those fields keep
    // their defaults.
    if (const QScreen* screen = window_->screen()) {
        layout.screenWidth = screen->size().width();
        layout.screenHeight = screen->size().height();
    }
    BarRecord status;
    status.barId = kStatusBarId;
    status.visible = !window_->statusBar()->isHidden();
    // The status bar record comes first in the list.
    layout.bars.push_back(status);

    // Dock bars: their toolbars in rows (by position across the dock), each
    // row led by a 0 entry and the list closed by one.
    QMap<int, QList<QToolBar*>> byDock;
    for (const auto& entry : toolbarSpecs()) {
        QToolBar* bar = bars_.value(entry.id);
        // Floating bars belong to no dock row and appear only in their own record below.
        if (bar->isFloating()) continue;
        byDock[dockOfArea(window_->toolBarArea(bar))].append(bar);
    }
    for (auto it = byDock.begin(); it != byDock.end(); ++it) {
        const bool vertical = it.key() == kDockBarLeft || it.key() == kDockBarRight;
        auto bars = it.value();
        // Sorted along the rows: by x, then y, for a side dock, and by y, then x, for top and
        // bottom.
        std::sort(bars.begin(), bars.end(), [vertical](QToolBar* a, QToolBar* b) {
            const QPoint pa = a->pos(), pb = b->pos();
            return vertical ? std::pair(pa.x(), pa.y()) < std::pair(pb.x(), pb.y())
                            : std::pair(pa.y(), pa.x()) < std::pair(pb.y(), pb.x());
        });
        BarRecord dock;
        dock.barId = it.key();
        int lastRow = INT_MIN;
        for (QToolBar* bar : bars) {
            const int rowKey = vertical ? bar->pos().x() : bar->pos().y();
            const bool breakBefore = window_->toolBarBreak(bar);
            // A row starts with the first bar, with a bar at a new position that has a break
            // before it, or with a jump of more than 4 pixels. Example: top bars at y 0, 0 and 26
            // give {0, 128, 129, 0, 133, 0}.
            if (lastRow == INT_MIN || (rowKey != lastRow && breakBefore) || rowKey > lastRow + 4) dock.children.push_back(0);
            // The id is read back from the object name: "toolbar130" without its first seven
            // characters gives 130.
            dock.children.push_back(bar->objectName().mid(7).toInt());
            lastRow = rowKey;
        }
        dock.children.push_back(0);
        layout.bars.push_back(dock);
    }

    for (const auto& entry : toolbarSpecs()) {
        QToolBar* bar = bars_.value(entry.id);
        BarRecord record;
        record.barId = entry.id;
        // A bar hidden only for having nothing to offer counts as shown.
        record.visible = !bar->isHidden() || bar->property("hiddenEmpty").toBool();
        record.floating = bar->isFloating();
        record.horizontal = bar->orientation() == Qt::Horizontal;
        record.xPos = bar->x();
        record.yPos = bar->y();
        record.docking = true;
        record.mruDockId = dockOfArea(window_->toolBarArea(bar));
        const QRect g = bar->geometry();
        record.mruDockLeft = g.left(), record.mruDockTop = g.top();
        // Qt's right() and bottom() are inclusive, so 1 is added to store exclusive edges.
        record.mruDockRight = g.right() + 1, record.mruDockBottom = g.bottom() + 1;
        record.mruFloatStyle = record.horizontal ? 8196 : 8192;
        layout.bars.push_back(record);
    }
    return layout;
}

}  // namespace pixmara::ui
