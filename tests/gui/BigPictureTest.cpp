// A 64-megapixel picture with two layers in the real main window: hover
// moves of the Paint tool move the brush preview over the top layer, and
// each repaint composes only the rectangle the preview changed, never the
// whole picture; afterwards the compiled image equals a whole build. (The
// time per event is printed for the record; benchmarks measure it.)
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>
#include <cstring>

#include "app/ui/DocumentWindow.h"
#include "app/ui/MainWindow.h"
#include "app/ui/PixmaraApp.h"
#include "layers/Compositing.h"
#include "view/ui/CBitmapEditView.h"
#include "view/ui/CBitmapEditViewFrame.h"
#include "view/ui/PaintingHost.h"
#include "platform/qt/QtProgress.h"
#include <QProgressBar>
#include "support/Pictures.h"

using namespace pixmara;
using namespace pixmara::ui;

class BigPictureTest : public QObject {
    Q_OBJECT
    QTemporaryDir config_;

private slots:
    void initTestCase() {
        QVERIFY(config_.isValid());
        qputenv("PIXMARA_CONFIG_DIR", config_.path().toUtf8());
    }

    void hoverOverTwoLayersComposesOnlyWhatChanged() {
        constexpr int kSide = 8000;
        auto picture = test::whitePicture(kSide, kSide);
        AnimFrame& frame = *picture->frames[0];
        for (int i = 0; i < 2; ++i) {
            Layer layer;
            layer.image.Create(24, kSide, kSide);
            // Bands of grey on the top layer; white (its hole colour) between.
            if (i == 1)
                for (int y = 0; y < kSide; y += 4) std::memset(layer.image.Row(y), 90, size_t(kSide) * 3);
            layer.opacity = i == 0 ? 100 : 60;
            frame.layers.push_back(std::move(layer));
        }
        frame.currentLayer = 1;

        MainWindow* window = startPixmara({"pixmara"}, [] {});
        DocumentWindow* docWindow = window->addDocument(std::move(picture));
        CBitmapEditView* view = docWindow->viewFrame()->view();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        view->setFocus();
        QTRY_COMPARE(window->painting().activeView(), view);
        window->painting().painter().chooseTool(ToolId::Paint);
        window->painting().painter().chooseShape(1037);  // Diam 31
        QTRY_VERIFY(frame.compositeBuilt);

        const QPoint centre(view->width() / 2, view->height() / 2);
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < 200; ++i) {
            QTest::mouseMove(view, centre + QPoint((i * 7) % 200 - 100, (i * 3) % 120 - 60));
            QCoreApplication::processEvents();
            // Still current but for the changed rectangle: no whole build waits.
            QVERIFY2(frame.compositeBuilt, qPrintable(QString("move %1").arg(i)));
        }
        view->repaint();
        const double perMove = double(timer.nsecsElapsed()) / 200 / 1e6;
        qInfo("200 hover moves over 64 MP with 2 layers: %.3f ms each", perMove);
        QVERIFY(frame.compositeBuilt);
        QCOMPARE(frame.staleLeft, frame.staleRight);  // the last repaint composed what was left

        // The preview was drawn into the top layer (the brush's colour is
        // neither the white nor the grey of the layer)...
        int64_t brushPixels = 0;
        const COXDIB& top = frame.layers[1].image;
        for (int y = 0; y < kSide; ++y) {
            const uint8_t* row = top.Row(y);
            for (int x = 0; x < kSide * 3; x += 3) brushPixels += row[x] != 255 && row[x] != 90;
        }
        QVERIFY(brushPixels > 0);
        // ...and the view's picture followed it exactly.
        COXDIB whole;
        BuildCompiledImage(docWindow->document(), frame, whole, true);
        QCOMPARE(whole.ImageSize(), frame.image.ImageSize());
        QVERIFY(std::memcmp(whole.GetBits(), frame.image.GetBits(), size_t(whole.ImageSize())) == 0);
        window->close();
    }

    // During a long step (the encoding of a big picture) the progress window
    // stays up with its bar in the busy display, which Qt animates while
    // events go through; the next step shows the count again.
    void progressStaysBusyWhileAStepWorks() {
        QWidget owner;
        owner.resize(400, 300);
        owner.show();
        QtProgress progress(&owner);
        progress.start("Saving...", 2);
        progress.step();
        QVERIFY(progress.window() && progress.window()->isVisible());
        auto* bar = progress.window()->findChild<QProgressBar*>();
        QVERIFY(bar);
        QCOMPARE(bar->value(), 1);
        for (int i = 0; i < 5; ++i) progress.working();
        QCOMPARE(bar->maximum(), 0);  // busy
        QVERIFY(progress.window()->isVisible());
        progress.step();
        QCOMPARE(bar->maximum(), 2);
        QCOMPARE(bar->value(), 2);
        QVERIFY(!progress.window()->isVisible());
        // Once the run is over, a late call changes nothing.
        progress.working();
        QCOMPARE(bar->maximum(), 2);
    }
};

QTEST_MAIN(BigPictureTest)
#include "BigPictureTest.moc"
