#pragma once
// The window's commands: one QAction per row of the command table, made
// when a feature binds the function that runs it. Text, keys, tips and
// check marks come from the row; menus are filled from the rows' places.
// A command that is not bound has no menu item, button or key.

#include <QAction>
#include <QHash>
#include <functional>

#include "platform/CommandTable.h"

class QMenu;

namespace pixmara::ui {

class CommandRegistry : public QObject {
    Q_OBJECT
public:
    CommandRegistry(QWidget* owner, const CommandTable& table);

    // The action of the command's row, running trigger. An id the table
    // does not hold is a programming error and stops the program.
    QAction* bind(int id, std::function<void()> trigger);
    // Gives an action made elsewhere (with its own trigger) the row's text,
    // keys and tips.
    QAction* adopt(int id, QAction* action);
    QAction* find(int id) const { return actions_.value(id); }
    QList<int> ids() const { return actions_.keys(); }
    const CommandTable& table() const { return table_; }

    // Adds the bound commands placed in the menu, in their order, with a
    // separator where a new hundred of the order begins.
    void fillMenu(QMenu* menu, Menu which) const;

private:
    const CommandRow& row(int id) const;
    QAction* apply(const CommandRow& row, QAction* action);

    QWidget* owner_;
    const CommandTable& table_;
    QHash<int, QAction*> actions_;
};

}  // namespace pixmara::ui
