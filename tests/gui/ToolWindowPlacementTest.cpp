// Where a tool window opens: inside the main window and clear of the
// document window being worked on wherever the main window has room.
#include <QtTest>

#include "platform/qt/ToolWindowPlacement.h"

using namespace pixmara::ui;

class ToolWindowPlacementTest : public QObject {
    Q_OBJECT
private slots:
    void placement_data();
    void placement();
};

void ToolWindowPlacementTest::placement_data() {
    QTest::addColumn<QRect>("wanted");
    QTest::addColumn<QRect>("bounds");
    QTest::addColumn<QRect>("avoid");
    QTest::addColumn<QPoint>("expected");

    const QRect main(0, 0, 1200, 900);
    // A small picture's window at the top left: the wanted place is free.
    QTest::newRow("free") << QRect(900, 80, 200, 300) << main << QRect(10, 60, 100, 100) << QPoint(900, 80);
    // No document open: the wanted place, pulled inside the main window.
    QTest::newRow("no document, outside") << QRect(1100, 80, 200, 300) << main << QRect() << QPoint(1000, 80);
    // The wanted place covers the document: the nearest side that fits.
    QTest::newRow("to the right") << QRect(300, 100, 200, 300) << main << QRect(10, 60, 400, 500)
                                  << QPoint(410, 100);
    QTest::newRow("below") << QRect(300, 100, 200, 300) << main << QRect(10, 60, 1100, 400) << QPoint(300, 460);
    QTest::newRow("to the left") << QRect(700, 100, 200, 300) << main << QRect(500, 60, 690, 800)
                                 << QPoint(300, 100);
    // Pulled inside the main window, where it is clear of the document.
    QTest::newRow("pulled inside") << QRect(300, 700, 200, 300) << main << QRect(10, 60, 1100, 400)
                                      << QPoint(300, 600);
    // The document fills the main window: the far bottom-right corner.
    QTest::newRow("no room") << QRect(300, 100, 200, 300) << main << QRect(5, 50, 1190, 845) << QPoint(1000, 600);
    // A window larger than the main window keeps its top-left corner inside.
    QTest::newRow("larger than the main window") << QRect(-50, -50, 1300, 950) << main << QRect()
                                                 << QPoint(0, 0);
}

void ToolWindowPlacementTest::placement() {
    QFETCH(QRect, wanted);
    QFETCH(QRect, bounds);
    QFETCH(QRect, avoid);
    QFETCH(QPoint, expected);
    const QPoint placed = placeToolWindow(wanted, bounds, avoid);
    QCOMPARE(placed, expected);
    const QRect result(placed, wanted.size());
    if (wanted.width() <= bounds.width() && wanted.height() <= bounds.height()) QVERIFY(bounds.contains(result));
}

QTEST_MAIN(ToolWindowPlacementTest)
#include "ToolWindowPlacementTest.moc"
