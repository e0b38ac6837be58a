#pragma once
// Every command that exists, by its numeric id: one QAction each, shared by
// menus, toolbars and keys. A command that is not registered has no menu
// item, button or key.

#include <QAction>
#include <QHash>
#include <functional>

namespace pixmara::ui {

class CommandRegistry : public QObject {
    Q_OBJECT
public:
    explicit CommandRegistry(QWidget* owner);

    // menuText may carry its key after a tab ("&Save\tCtrl+S"); the key
    // becomes the action's shortcut. tooltip is the button's tip.
    QAction* add(int id, const QString& menuText, const QString& tooltip, std::function<void()> trigger);
    QAction* find(int id) const { return actions_.value(id); }
    QList<int> ids() const { return actions_.keys(); }

private:
    QWidget* owner_;
    QHash<int, QAction*> actions_;
};

}  // namespace pixmara::ui
