// The main window's handling of its document windows: the title that
// names the active document, the Window menu's list, where a new window
// goes and Cascade.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <algorithm>

#include "app/ui/DocumentWindow.h"
#include "app/ui/MainWindow.h"

namespace pixmara::ui {

// settingTitle_ is true only while this method sets the title. For an active, non-maximised window
// titled "a.png", the title becomes "Pixmara - a.png"; with no active window it is "Pixmara".
void MainWindow::updateTitle() {
    QMdiSubWindow* active = mdi_->activeSubWindow();
    if (active && active->isMaximized()) {
        // A maximised document window appends " - [its title]" to ours
        // itself: ours is then the program's name alone.
        if (windowTitle() == "Pixmara - [" + active->windowTitle() + "]") return;
        settingTitle_ = true;
        setWindowTitle(QStringLiteral("Pixmara"));
        settingTitle_ = false;
        return;
    }
    const QString title = active ? "Pixmara - " + active->windowTitle() : QStringLiteral("Pixmara");
    // Setting the title only on a change avoids needless title updates.
    if (windowTitle() == title) return;
    settingTitle_ = true;
    setWindowTitle(title);
    settingTitle_ = false;
}

// Rebuilds the window list from scratch on each call: the old entries leave the menu and are
// deleted later, then a separator and one checkable entry per document window follow.
void MainWindow::fillWindowMenu() {
    for (QAction* a : windowListActions_) {
        windowMenu_->removeAction(a);
        a->deleteLater();
    }
    windowListActions_.clear();
    const QList<QMdiSubWindow*> windows = mdi_->subWindowList();
    if (windows.isEmpty()) return;
    windowListActions_.append(windowMenu_->addSeparator());
    for (int i = 0; i < windows.size(); ++i) {
        QMdiSubWindow* w = windows[i];
        // Only the first nine entries get the mnemonics &1 to &9, so the tenth reads "10 ".
        // Ampersands in titles are doubled so that they show as text and do not become mnemonics.
        const QString number = i < 9 ? QString("&%1 ").arg(i + 1) : QString("%1 ").arg(i + 1);
        QAction* a = windowMenu_->addAction(number + QString(w->windowTitle()).replace('&', "&&"));
        a->setObjectName(QString("windowList%1").arg(i + 1));
        a->setCheckable(true);
        a->setChecked(w == mdi_->activeSubWindow());
        // The QPointer makes an entry do nothing if its window was closed after the menu was
        // built.
        connect(a, &QAction::triggered, this, [this, w = QPointer<QMdiSubWindow>(w)] {
            if (w) mdi_->setActiveSubWindow(w);
        });
        windowListActions_.append(a);
    }
}

void MainWindow::placeNewWindow(DocumentWindow* window) {
    const QSize area = mdi_->viewport()->size();
    // The step is the frame height minus the content height, at least 16.
    const int step = std::max(16, window->size().height() - window->widget()->size().height());
    // The next place down the cascade, starting again at the top left when
    // the window would not fit there.
    int k = int(mdi_->subWindowList().size()) - 1;
    QPoint at(k * step, k * step);
    if (at.x() + window->width() > area.width() || at.y() + window->height() > area.height()) {
        // Wrapping k modulo 8 retries a nearer slot, for example k 10 becomes 2. Only if that also
        // overflows does the window go to (0,0).
        k = k % 8;
        at = QPoint(k * step, k * step);
        if (at.x() + window->width() > area.width() || at.y() + window->height() > area.height()) at = QPoint(0, 0);
    }
    window->move(at);
}

void MainWindow::cascadeWindows() {
    const QSize area = mdi_->viewport()->size();
    // Windows are kept at least 240×180, or the whole area when it is smaller. This keeps the
    // bounds of std::clamp below in order.
    const QSize usable(std::min(area.width(), 240), std::min(area.height(), 180));
    QList<QMdiSubWindow*> windows = mdi_->subWindowList(QMdiArea::StackingOrder);
    int k = 0;
    for (QMdiSubWindow* w : windows) {
        if (w->isMinimized() || w->isMaximized()) w->showNormal();
        const int step = std::max(16, w->size().height() - (w->widget() ? w->widget()->size().height() : 0));
        QPoint at(k * step, k * step);
        // A window starts the cascade again at (0,0) once less than the usable size remains, so
        // the clamp's upper bound never falls below its lower one.
        if (area.width() - at.x() < usable.width() || area.height() - at.y() < usable.height()) {
            k = 0;
            at = QPoint(0, 0);
        }
        const QSize size(std::clamp(w->width(), usable.width(), area.width() - at.x()),
                         std::clamp(w->height(), usable.height(), area.height() - at.y()));
        w->setGeometry(QRect(at, size));
        w->raise();
        ++k;
    }
    // Activating the active window again after all the raises brings it back to the front.
    if (QMdiSubWindow* active = mdi_->activeSubWindow()) mdi_->setActiveSubWindow(active);
}

}  // namespace pixmara::ui
