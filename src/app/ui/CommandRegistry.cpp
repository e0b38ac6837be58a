/*
 * Creates or adopts QActions, tags each with its numeric id as object name and data, attaches it
 * to the owner widget and indexes it by id.
 */
#include "app/ui/CommandRegistry.h"

#include <QWidget>

namespace pixmara::ui {

CommandRegistry::CommandRegistry(QWidget* owner) : QObject(owner), owner_(owner) {}

QAction* CommandRegistry::add(int id, const QString& menuText, const QString& tooltip, std::function<void()> trigger) {
    const QStringList parts = menuText.split('\t');
    auto* action = new QAction(parts.value(0), owner_);
    action->setObjectName(QString("command%1").arg(id));
    action->setData(id);
    if (parts.size() > 1) {
        // Text after the first tab becomes the shortcut; window context lets it fire anywhere in
        // the owner's window.
        action->setShortcut(QKeySequence(parts[1]));
        action->setShortcutContext(Qt::WindowShortcut);
    }
    if (!tooltip.isEmpty()) {
        action->setToolTip(tooltip);
        action->setStatusTip(tooltip);
    }
    if (trigger) connect(action, &QAction::triggered, owner_, [trigger] { trigger(); });
    owner_->addAction(action);
    // A second registration under the same id replaces the first in the index.
    actions_.insert(id, action);
    return action;
}

}  // namespace pixmara::ui

namespace pixmara::ui {

QAction* CommandRegistry::adopt(int id, QAction* action, bool needsDocument) {
    action->setObjectName(QString("command%1").arg(id));
    action->setData(id);
    action->setProperty("needsDocument", needsDocument);
    // An existing status tip is kept; only a missing one is copied from the tool tip.
    if (!action->toolTip().isEmpty() && action->statusTip().isEmpty()) action->setStatusTip(action->toolTip());
    owner_->addAction(action);
    actions_.insert(id, action);
    return action;
}

}  // namespace pixmara::ui
