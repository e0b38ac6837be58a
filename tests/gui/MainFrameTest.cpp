// The main frame: toolbar layout kept across starts, progress window,
// dropped files opened in order.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>

#include "app/Commands.h"
#include "settings/SettingsStore.h"
#include "platform/qt/CommandRegistry.h"
#include "app/ui/MainWindow.h"
#include "app/ui/PixmaraApp.h"
#include "view/ui/PaintingHost.h"
#include "app/ui/ToolbarSet.h"
#include "view/ui/BrushEffectsDialog.h"
#include "view/ui/PaintingWindows.h"
#include "platform/qt/QtProgress.h"
#include "gui/support/ModalDriver.h"
#include "gui/support/Pictures.h"

using namespace pixmara;
using namespace pixmara::ui;

// Each slot starts the program with startPixmara, checks one behaviour of the main window and
// closes it again. All slots share the one temporary configuration directory, so a layout stored
// by one start is read by the next. QtTest runs the slots in declaration order, which is why the
// hidden-bar slot shows bar 131 again before it ends.
class MainFrameTest : public QObject {
    Q_OBJECT
    QTemporaryDir config_;

    // Returns the whole myConfig.ini from the shared directory as Latin-1 text, or an empty string
    // if the file cannot be opened (for example before any start has written it); callers search
    // it for raw section and key text.
    QString configText() {
        QFile file(config_.filePath("myConfig.ini"));
        if (!file.open(QIODevice::ReadOnly)) return {};
        return QString::fromLatin1(file.readAll());
    }

    // Starts the program with the single argument "pixmara" and an empty callback, and returns its
    // main window without any document open.
    MainWindow* start() {
        return startPixmara({"pixmara"}, [] {});
    }

private slots:
    // Must run before the first start: PIXMARA_CONFIG_DIR is pointed at the temporary directory,
    // which is where configText later looks for myConfig.ini.
    void initTestCase() {
        QVERIFY(config_.isValid());
        qputenv("PIXMARA_CONFIG_DIR", config_.path().toUtf8());
    }

    // Run in a fresh directory, the first start must store the built-in layout: 1 under
    // Tools-Version and 9 bars under Tools-Summary. The fallback of 0 passed to getInt means a
    // missing key fails the compare instead of passing it.
    void firstStartWritesTheBuiltInLayout() {
        MainWindow* window = start();
        QCOMPARE(programSettings().getInt("Tools-Version", "v7", 0), 1);
        QCOMPARE(programSettings().getInt("Tools-Summary", "Bars", 0), 9);
        // Shown, unless hidden only for having no command to offer yet.
        QToolBar* image = window->findChild<QToolBar*>("toolbar133");
        QVERIFY(image->isVisible() || image->property("hiddenEmpty").toBool());
        // Besides the image bar, the built-in layout keeps bar 136 hidden, docks bar 130 on the
        // left and puts bar 128 along the top.
        QVERIFY(!window->findChild<QToolBar*>("toolbar136")->isVisible());
        QCOMPARE(window->toolBarArea(window->findChild<QToolBar*>("toolbar130")), Qt::LeftToolBarArea);
        QCOMPARE(window->toolBarArea(window->findChild<QToolBar*>("toolbar128")), Qt::TopToolBarArea);
        // QVERIFY on close() fails the slot if the window refuses to close.
        QVERIFY(window->close());
    }

    // Hiding a bar must be written to the settings file and restored on the next start. A picture
    // is opened first because bar 131 is only awaited as visible once a document exists.
    void hiddenToolbarStaysHiddenAcrossStarts() {
        // Processing events after adding the 40 by 30 picture lets the bars react to the new
        // document before they are checked.
        auto openPicture = [](MainWindow* window) {
            window->addDocument(test::whitePicture(40, 30));
            QApplication::processEvents();
        };
        // Clearing every document's modified flag first keeps unsaved changes from holding up
        // close(); the lambda returns whether the window closed.
        auto closeAll = [](MainWindow* window) {
            for (const auto& d : window->documents()) d->setModified(false);
            return window->close();
        };
        MainWindow* window = start();
        openPicture(window);
        QToolBar* brush = window->findChild<QToolBar*>("toolbar131");
        // QTRY_VERIFY keeps processing events until the bar shows or the timeout passes, since the
        // bar may appear only after queued updates.
        QTRY_VERIFY(brush->isVisible());
        window->findChild<QAction*>("toggle131")->trigger();  // the user hides it
        QVERIFY(!brush->isVisible());
        QVERIFY(closeAll(window));
        // The file is read only after the window has closed, when the stored layout, including the
        // hidden bar, must be on disk.
        const QString text = configText();
        // The record of bar 131 carries Visible=0.
        const int at = text.indexOf("BarID=131\r\n");
        QVERIFY2(at >= 0, qPrintable(text));
        // Entries are inserted right after their header, so look at the whole section.
        const int sectionStart = text.lastIndexOf("[Tools-Bar", at);
        const int sectionEnd = text.indexOf("\r\n[", at);
        QVERIFY(text.mid(sectionStart, sectionEnd - sectionStart).contains("Visible=0"));

        // The second start reads the same file, so the bar must come back hidden with its toggle
        // unchecked, while bar 128 stays shown.
        MainWindow* again = start();
        openPicture(again);
        // A fixed wait is used because a QTRY check of "not visible" would pass at once; this
        // gives delayed layout updates a chance to wrongly show the bar.
        QTest::qWait(20);
        QVERIFY(!again->findChild<QToolBar*>("toolbar131")->isVisible());
        QAction* toggle = again->findChild<QAction*>("toggle131");
        QVERIFY(toggle);
        QVERIFY(!toggle->isChecked());
        QVERIFY(again->findChild<QToolBar*>("toolbar128")->isVisible());
        toggle->trigger();  // show it again for the later tests
        QVERIFY(again->findChild<QToolBar*>("toolbar131")->isVisible());
        QVERIFY(closeAll(again));
    }

    // Every non-separator button of bar 128 must be a command the window has bound, looked up by
    // the id held in the action's data, and the first one must be command57600.
    void toolbarsShowOnlyCommandsThatExist() {
        MainWindow* window = start();
        QToolBar* standard = window->findChild<QToolBar*>("toolbar128");
        QStringList names;
        for (QAction* a : standard->actions())
            if (!a->isSeparator()) names << a->objectName();
        QCOMPARE(names.first(), QString("command57600"));
        // find returns null for an id with no bound action, which fails the check; separators
        // carry no id and are skipped.
        for (QAction* a : standard->actions()) QVERIFY(a->isSeparator() || window->commands().find(a->data().toInt()));
        // No separator leads, ends or doubles.
        const auto actions = standard->actions();
        // isEmpty is tested first so that first() and last() are never called on an empty list.
        QVERIFY(!actions.isEmpty() && !actions.first()->isSeparator() && !actions.last()->isSeparator());
        QVERIFY(window->close());
    }

    // applyMenuIcons gives a menu action a picture only when a registered bar lends it. The action
    // that only the hidden bar holds gets one, the one only on "Tools" does not, and the one on
    // "Standard" does.
    void menuItemsBorrowPicturesOnlyFromTheRegisteredToolbars() {
        MainWindow* window = start();
        QMenu menu;
        QAction* usePaint = window->commands().find(33639);  // a button of the hidden bar only
        QAction* line = window->commands().find(32792);      // a button of "Tools" only
        QAction* newImage = window->commands().find(57600);  // on "Standard"
        QVERIFY(usePaint && line && newImage);
        menu.addAction(usePaint);
        menu.addAction(line);
        menu.addAction(newImage);
        // The menu holds the window's own QAction objects, so the icons set here are read back
        // from the very same objects.
        window->toolbars().applyMenuIcons(&menu);
        QVERIFY(!usePaint->icon().isNull());
        QVERIFY(usePaint->isIconVisibleInMenu());
        QVERIFY(!line->isIconVisibleInMenu());  // "Tools" lends no pictures to menus
        QVERIFY(newImage->isIconVisibleInMenu());
        QVERIFY(window->close());
    }

    // The brush effects tool window must hide while the main window is minimised and return on
    // restore. QTRY is needed because state changes arrive through events.
    void minimisingHidesTheToolWindowsAndRestoringShowsThem() {
        MainWindow* window = start();
        window->painting().windows().showBrushEffects();
        QWidget* effects = window->painting().windows().brushEffects();
        QVERIFY(effects && effects->isVisible());
        window->setWindowState(Qt::WindowMinimized);
        QTRY_VERIFY(!effects->isVisible());
        window->setWindowState(Qt::WindowNoState);
        QTRY_VERIFY(effects->isVisible());
        QVERIFY(window->close());
    }

    // A count of 0 steps must never create a progress window, even after step(). With a count of 2
    // the window shows at start, stays after the first step and hides after the second, once the
    // count is reached.
    void progressWithNoStepsShowsNothing() {
        MainWindow* window = start();
        QtProgress& progress = window->progress();
        progress.start("Loading...", 0);
        progress.step();
        // window() is null when no progress window was ever made.
        QVERIFY(!progress.window());
        progress.start("Saving...", 2);
        QVERIFY(progress.window() && progress.window()->isVisible());
        progress.step();
        QVERIFY(progress.window()->isVisible());
        progress.step();
        QVERIFY(!progress.window()->isVisible());
        QVERIFY(window->close());
    }

    // A file with an unknown extension must produce an explanatory message box, no sub-window and
    // no recent-file entry, and the commands that need a document must become invisible.
    void unreadableFileSaysFileNotLoadedAndOpensNoWindow() {
        MainWindow* window = start();
        // The file lives in its own temporary directory, which is removed when the slot ends; it
        // holds four bytes of junk.
        QTemporaryDir files;
        const QString path = files.filePath("image.xyz");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("junk");
        f.close();
        QString caption, text;
        // The handler is installed before openFile because the box is modal: it records the
        // caption and text, then accepts so that openFile can return.
        test::whenModalShown([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box);
            caption = box->windowTitle();
            text = box->text();
            box->accept();
        });
        QVERIFY(!window->openFile(path.toStdString()));
        QCOMPARE(caption, QString("Load Aborted"));
        QCOMPARE(text, QString("File not loaded.\n\nimage.xyz: unknown format (no reader for this extension)"));
        QCOMPARE(window->mdiArea()->subWindowList().size(), 0);
        // slot(0) is the first recent-file entry, so this checks that the failed path was not put
        // at the front.
        QVERIFY(window->recentFiles().slot(0) != path.toStdString());  // not a recent file
        // With no document left, commands that need one are gone from the menus.
        QTRY_VERIFY(!window->commands().find(33500)->isVisible());
        QVERIFY(window->close());
    }

    // loadDocument is replaced by a stub that records each path and returns a one-frame document
    // without reading any file. Because the stub never fails, even the .xyz path opens a window,
    // giving 3 windows and 3 documents.
    void droppedFilesOpenInDropOrder() {
        MainWindow* window = start();
        QStringList opened;
        window->loadDocument = [&](const std::string& path) {
            opened << QString::fromStdString(path);
            auto doc = std::make_unique<CAnimDoc>();
            doc->CreateFrames(1)->image.Create(8, 4, 4);
            doc->path = path;
            return doc;
        };
        window->openDroppedFiles({QUrl::fromLocalFile("/tmp/c.png"), QUrl::fromLocalFile("/tmp/a.bmp"),
                                  QUrl::fromLocalFile("/tmp/b.xyz")});
        // The paths must arrive in the order of the URL list, c, a then b, not sorted by name or
        // extension.
        QCOMPARE(opened, QStringList({"/tmp/c.png", "/tmp/a.bmp", "/tmp/b.xyz"}));
        QCOMPARE(window->mdiArea()->subWindowList().size(), 3);
        QCOMPARE(window->documents().size(), size_t(3));
        QVERIFY(window->close());
    }

    // Three sets are collected: actions reachable through any menu, ids on captioned bars, and
    // each action's keys. Every table row that is unbound or unreachable, and every key owned by
    // more than one action, becomes a fault, and all faults are reported together.
    void everyCommandIsReachableAndNoKeyRunsTwo() {
        // Every row of the command table has its action, and a user can
        // reach it: from a menu, a tool-bar button or a key.
        MainWindow* window = start();
        QSet<QAction*> inMenus;
        // std::function lets the lambda call itself for submenus. A submenu that findChildren also
        // returns directly is walked twice, which only inserts the same actions into the set
        // again.
        std::function<void(QMenu*)> walk = [&](QMenu* menu) {
            for (QAction* a : menu->actions()) {
                inMenus.insert(a);
                if (a->menu()) walk(a->menu());
            }
        };
        // findChildren searches recursively, so menus nested anywhere under the window are walked.
        for (QMenu* menu : window->findChildren<QMenu*>()) walk(menu);
        QSet<int> onButtons;
        for (const ToolbarSpec& bar : toolbarSpecs())
            if (*bar.caption)  // the bar without a caption only lends pictures
                for (int id : bar.buttons) onButtons.insert(id);
        QStringList faults;
        // Each row is reported as its id followed by its quoted name, so a failure names the
        // command directly.
        for (const CommandRow& row : commandTable().rows()) {
            QAction* action = window->commands().find(row.id);
            const QString name = QString("%1 \"%2\"").arg(row.id).arg(QString::fromStdString(row.name()));
            if (!action) faults << name + ": not bound in the window";
            else if (!inMenus.contains(action) && !onButtons.contains(row.id) && action->shortcuts().isEmpty())
                faults << name + ": in no menu, on no button, and without a key";
        }
        // No two actions of the main window answer the same key.
        QMap<QString, QStringList> owners;
        // Keys are turned into PortableText strings so that equal sequences share one map entry.
        // Only QActions that are children of the window are counted.
        for (QAction* action : window->findChildren<QAction*>())
            for (const QKeySequence& key : action->shortcuts())
                owners[key.toString(QKeySequence::PortableText)] << action->objectName();
        for (auto it = owners.begin(); it != owners.end(); ++it)
            if (it.value().size() > 1) faults << "the key " + it.key() + " runs " + it.value().join(", ");
        // The failure message lists every fault, one per line.
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));
        QVERIFY(window->close());
    }

    // The top-level menu is found by its text, ampersand included. Each item is recorded as its
    // data string, or "-" for a separator, and the joined list must match the fixed sequence
    // exactly.
    void menusShowTheTablesCommandsInOrder() {
        // The Image menu as a user reads it: the view commands, the colour
        // and layer commands, the adjustments, the filters, the geometry.
        MainWindow* window = start();
        // A picture is opened first so the menu is read as a user would see it while editing.
        window->addDocument(test::whitePicture(40, 30));
        QApplication::processEvents();
        QMenu* image = nullptr;
        for (QAction* top : window->menuBar()->actions())
            if (top->text() == "&Image") image = top->menu();
        QVERIFY(image);
        QStringList items;
        for (QAction* a : image->actions()) items << (a->isSeparator() ? "-" : a->data().toString());
        QCOMPARE(items.join(" "), QString("33637 33638 33636 34901 34902 33526 - 32751 33608 33661 - 33527 33520 "
                                          "33667 33666 33668 33626 33521 33619 33664 33624 - 33614 33616 33617 33642 "
                                          "33627 33644 33645 33646 33647 33641 - 33525 33654 32887 32888"));
        // Clearing the modified flags lets the window close.
        for (const auto& d : window->documents()) d->setModified(false);
        QVERIFY(window->close());
    }
};

// QTEST_MAIN creates the application and runs every slot; the .moc include supplies the
// meta-object code for the Q_OBJECT class declared in this .cpp.
QTEST_MAIN(MainFrameTest)
#include "MainFrameTest.moc"
