/*
 * Turns rows of the command table into QActions. bind makes a new action, owned by the owner
 * widget, and connects its trigger. adopt takes an action that already exists. Both pass through
 * apply, which copies the row's text, keys, tips and checkability, adds the action to the owner
 * and records it by id. fillMenu then walks the table in its own order, keeps only recorded
 * actions placed in the requested menu, and sorts them by their order.
 */
#include "platform/qt/CommandRegistry.h"

#include <QMenu>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace pixmara::ui {

CommandRegistry::CommandRegistry(QWidget* owner, const CommandTable& table)
    : QObject(owner), owner_(owner), table_(table) {}

const CommandRow& CommandRegistry::row(int id) const {
    const CommandRow* found = table_.findById(id);
    // qFatal ends the program, so callers never receive a missing row.
    if (!found) qFatal("command %d is bound but has no row in the command table", id);
    return *found;
}

QAction* CommandRegistry::apply(const CommandRow& row, QAction* action) {
    action->setText(QString::fromUtf8(row.text));
    action->setObjectName(QString("command%1").arg(row.id));
    action->setData(row.id);
    QList<QKeySequence> keys;
    for (const std::string& key : row.allKeys()) keys.append(QKeySequence(QString::fromStdString(key)));
    action->setShortcuts(keys);
    // With WindowShortcut the keys work anywhere in the owner's window, since the action is added
    // to the owner below.
    if (!keys.isEmpty()) action->setShortcutContext(Qt::WindowShortcut);
    const QString tip = QString::fromUtf8(row.tip);
    const QString prompt = QString::fromUtf8(row.prompt);
    if (!tip.isEmpty()) action->setToolTip(tip);
    // The status bar shows the prompt, or the tip when the row has no prompt.
    if (!prompt.isEmpty()) action->setStatusTip(prompt);
    else if (!tip.isEmpty()) action->setStatusTip(tip);
    // Every kind other than a plain command gets a check mark.
    if (row.kind != CommandKind::Command) action->setCheckable(true);
    action->setProperty("needsDocument", row.needsDocument);
    owner_->addAction(action);
    // Binding the same id again replaces the recorded action. The earlier one stays on the owner.
    actions_.insert(row.id, action);
    return action;
}

QAction* CommandRegistry::bind(int id, std::function<void()> trigger) {
    auto* action = new QAction(owner_);
    apply(row(id), action);
    if (trigger) connect(action, &QAction::triggered, owner_, [trigger] { trigger(); });
    return action;
}

QAction* CommandRegistry::adopt(int id, QAction* action) { return apply(row(id), action); }

void CommandRegistry::fillMenu(QMenu* menu, Menu which) const {
    std::vector<std::pair<int, QAction*>> placed;
    for (const CommandRow& row : table_.rows()) {
        QAction* action = actions_.value(row.id);
        if (!action) continue;
        for (const MenuPlace& place : row.menus)
            if (place.menu == which) placed.emplace_back(place.order, action);
    }
    // A stable sort keeps table order among entries with equal order numbers.
    std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // The first group comes from the first entry, so the menu never starts with a separator.
    // Orders 110, 120 and 205 give one separator, between 120 and 205.
    int group = placed.empty() ? 0 : placed.front().first / 100;
    for (const auto& [order, action] : placed) {
        if (order / 100 != group) menu->addSeparator();
        group = order / 100;
        menu->addAction(action);
    }
}

}  // namespace pixmara::ui
