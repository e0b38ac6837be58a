// Painting through the real main window: a tool from the Tools bar, a
// stroke with the mouse in the edit view, Undo and Redo from the menu.
#include <QAction>
#include <QMdiArea>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/qt/CommandRegistry.h"
#include "app/ui/DocumentWindow.h"
#include "app/ui/MainWindow.h"
#include "view/ui/PaintingHost.h"
#include "app/ui/PixmaraApp.h"
#include "view/ui/CBitmapEditView.h"
#include "view/ui/CBitmapEditViewFrame.h"
#include "support/Pictures.h"

using namespace pixmara;
using namespace pixmara::ui;
using pixmara::test::paintedPixels;
using pixmara::test::whitePicture;

class PaintingTest : public QObject {
    Q_OBJECT
    QTemporaryDir config_;

private slots:
    void initTestCase() {
        QVERIFY(config_.isValid());
        qputenv("PIXMARA_CONFIG_DIR", config_.path().toUtf8());
    }

    void strokeUndoRedo() {
        MainWindow* window = startPixmara({"pixmara"}, [] {});
        DocumentWindow* docWindow = window->addDocument(whitePicture(40, 30));
        CAnimDoc& doc = docWindow->document();
        CBitmapEditView* view = docWindow->viewFrame()->view();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        view->setFocus();
        QTRY_VERIFY(view->hasFocus());
        QTRY_COMPARE(window->painting().activeView(), view);

        // The Line tool from its button, drawn left to right along row 10.
        QAction* line = window->commands().find(32792);
        QVERIFY(line);
        line->trigger();
        QVERIFY(line->isChecked());
        QCOMPARE(window->painting().painter().currentId(), ToolId::Line);

        // Two moves first: the click that activated the view does not paint.
        const ImagePoint origin{view->viewport().originX, view->viewport().originY};
        auto at = [&](int x, int y) { return QPoint(origin.x + x, origin.y + y); };
        QTest::mouseMove(view, at(4, 10));
        QTest::mouseMove(view, at(5, 10));
        QTest::mousePress(view, Qt::LeftButton, {}, at(5, 10));
        QTest::mouseMove(view, at(20, 10));
        QTest::mouseRelease(view, Qt::LeftButton, {}, at(20, 10));
        const int painted = paintedPixels(doc.frames[0]->image);
        QVERIFY2(painted >= 16, qPrintable(QString::number(painted)));
        QVERIFY(doc.isModified());

        window->commands().find(57643)->trigger();  // Undo
        QCOMPARE(paintedPixels(doc.frames[0]->image), 0);
        QCOMPARE(window->painting().painter().currentId(), ToolId::Line);
        window->commands().find(57644)->trigger();  // Redo
        QCOMPARE(paintedPixels(doc.frames[0]->image), painted);

        // Choosing another tool moves the check mark to it.
        window->commands().find(32775)->trigger();
        QVERIFY(window->commands().find(32775)->isChecked());
        QVERIFY(!line->isChecked());

        // The Magnify tool zooms in at a left click ("Zoom in and out" adds 1).
        window->commands().find(32778)->trigger();
        QTest::mouseClick(view, Qt::LeftButton, {}, at(10, 10));
        QCOMPARE(view->viewport().zoom, 2.0);
        QTest::mouseClick(view, Qt::RightButton, {}, QPoint(view->width() / 2, view->height() / 2));
        QCOMPARE(view->viewport().zoom, 1.0);

        // "Split" shows the document in two panes; the new pane paints too.
        window->commands().find(57653)->trigger();
        QCOMPARE(docWindow->viewFrame()->paneCount(), 2);
        QVERIFY(docWindow->viewFrame()->view(1)->toolInput() == view->toolInput());
        window->commands().find(57653)->trigger();
        QCOMPARE(docWindow->viewFrame()->paneCount(), 1);

        doc.setModified(false);
        QVERIFY(window->close());
    }
};

QTEST_MAIN(PaintingTest)
#include "PaintingTest.moc"
