// The geometry commands through the real main window (offscreen): the
// Image menu's Resize/Crop with its dialog (aspect ratio, crop anchors),
// Rotate 90 Degrees Clockwise and the flips by their keys, and undo.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "platform/qt/CommandRegistry.h"
#include "app/ui/DocumentWindow.h"
#include "app/ui/MainWindow.h"
#include "app/ui/PixmaraApp.h"
#include "support/Pictures.h"
#include "support/WindowDriver.h"
#include "view/ui/CBitmapEditView.h"
#include "view/ui/CBitmapEditViewFrame.h"
#include "view/ui/PaintingHost.h"

using namespace pixmara;
using namespace pixmara::ui;
using pixmara::test::child;
using pixmara::test::retype;
using pixmara::test::whenShown;

namespace {

// The Resize/Crop window is recognised by its object name.
bool isResizeWindow(QWidget* w) { return w->objectName() == "ResizeCropWindow"; }

void pressOk(QWidget* w) {
    // Clicks Ok in the first QDialogButtonBox found among w's children.
    w->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
}

}  // namespace

class GeometryWindowTest : public QObject {
    Q_OBJECT
    QTemporaryDir config_;
    MainWindow* window_ = nullptr;
    DocumentWindow* docWindow_ = nullptr;

    CAnimDoc& doc() { return docWindow_->document(); }
    AnimFrame& frame() { return *doc().frames[0]; }
    // Waits until the main window is active and the new view is the painting host's active view;
    // QTRY_COMPARE polls because focus arrives through queued events, and the key clicks in
    // rotateAndFlipKeys are sent to this view.
    void open(std::unique_ptr<CAnimDoc> doc) {
        docWindow_ = window_->addDocument(std::move(doc));
        CBitmapEditView* view = docWindow_->viewFrame()->view();
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_));
        view->setFocus();
        QTRY_COMPARE(window_->painting().activeView(), view);
    }
    // Texts must match exactly, mnemonic and degree sign included; the result is nullptr when
    // there is no "&Image" menu or no such item, and callers catch that with QVERIFY.
    QAction* imageMenuItem(const QString& text) {
        for (QAction* menu : window_->menuBar()->actions())
            if (menu->text() == "&Image")
                for (QAction* item : menu->menu()->actions())
                    if (item->text() == text) return item;
        return nullptr;
    }

private slots:
    void initTestCase() {
        QVERIFY(config_.isValid());
        // Set in initTestCase, before init starts any main window.
        qputenv("PIXMARA_CONFIG_DIR", config_.path().toUtf8());
    }
    void init() { window_ = startPixmara({"pixmara"}, [] {}); }
    // Clears every document's modified flag, then requires close() to succeed, so the next test's
    // init starts from a new window.
    void cleanup() {
        for (const auto& d : window_->documents()) d->setModified(false);
        QVERIFY(window_->close());
        window_ = nullptr;
    }

    // 300x200 with the aspect box on and width 150 gives height 150 * 200 / 300 = 100; the frame
    // size and the image both have to follow, and one undo has to restore both.
    void resizeDialogScalesWithTheAspectRatioAndUndoes() {
        open(test::whitePicture(300, 200));
        QAction* item = imageMenuItem("Resize/Crop");
        QVERIFY(item);
        QString oldSize;
        bool aspectWasEnabled = true;
        // The handler is registered before trigger(), and the values it captures are read only
        // after trigger() returns.
        whenShown(isResizeWindow, [&](QWidget* w) {
            oldSize = child<QLabel>(w, "oldSize1618")->text();
            child<QRadioButton>(w, "newSize1832")->click();
            aspectWasEnabled = child<QCheckBox>(w, "aspect1634")->isEnabled();
            // The boxes are clicked only when unchecked, so the test does not depend on the state
            // they start in.
            if (!child<QCheckBox>(w, "aspect1634")->isChecked()) child<QCheckBox>(w, "aspect1634")->click();
            if (!child<QCheckBox>(w, "resizeImage1774")->isChecked()) child<QCheckBox>(w, "resizeImage1774")->click();
            retype(child<QLineEdit>(w, "width1615"), "150");
            pressOk(w);
        });
        item->trigger();
        QCOMPARE(oldSize, QString("300 x 200"));
        QVERIFY(!aspectWasEnabled);  // until a size is typed
        QCOMPARE(frame().width, 150);
        QCOMPARE(frame().height, 100);
        QCOMPARE(frame().image.Width(), 150);
        window_->commands().find(57643)->trigger();  // Undo
        QCOMPARE(frame().width, 300);
        QCOMPARE(frame().image.Height(), 200);
    }

    // The background index is 5 and that table entry is black, so padding is black; 200x200 grown
    // to 300x300 without resizing, with the centre anchor, gives offsets (200 - 300) / 2 = -50 on
    // each axis.
    void cropAnchorPadsWithTheBackground() {
        open(test::whitePicture(200, 200));
        doc().background = 5;
        doc().trueColourTable[5] = 0x000000;  // black
        QStringList offsets;
        whenShown(isResizeWindow, [&](QWidget* w) {
            auto* resize = child<QCheckBox>(w, "resizeImage1774");
            if (resize->isChecked()) resize->click();
            QVERIFY(child<QToolButton>(w, "anchor1629")->isEnabled());
            // The filter choice is disabled while the image itself is not resized.
            QVERIFY(!child<QRadioButton>(w, "standardFilter1863")->isEnabled());
            child<QRadioButton>(w, "newSize1832")->click();
            auto* aspect = child<QCheckBox>(w, "aspect1634");
            retype(child<QLineEdit>(w, "width1615"), "300");
            // The aspect box is switched off after the width is typed, so the height can be set on
            // its own rather than following the ratio.
            if (aspect->isChecked()) aspect->click();
            retype(child<QLineEdit>(w, "height1616"), "300");
            child<QToolButton>(w, "anchor1629")->click();  // Position at centre
            offsets << child<QLineEdit>(w, "offsetX1617")->text() << child<QLineEdit>(w, "offsetY1619")->text();
            pressOk(w);
        });
        window_->commands().find(33525)->trigger();
        QCOMPARE(offsets, (QStringList{"-50", "-50"}));
        QCOMPARE(frame().width, 300);
        // With offset -50 the picture covers x 50 to 249: column 49 is the last left padding
        // column, 50 is the first picture column, and 250 is the first right padding column.
        QVERIFY(!test::isWhite(frame().image, 49, 150));
        QVERIFY(test::isWhite(frame().image, 50, 150));
        QVERIFY(!test::isWhite(frame().image, 250, 150));
    }

    // One marked pixel on a 3x2 white picture is traced through each step: Shift+N rotates to 2x3
    // with the mark at (0, 0), Shift+H moves it to (1, 0), and Shift+V moves it to (1, 2).
    void rotateAndFlipKeys() {
        auto picture = test::whitePicture(3, 2);
        picture->frames[0]->image.Row(1)[0] = 0;  // bottom-left pixel, blue byte
        open(std::move(picture));
        CBitmapEditView* view = docWindow_->viewFrame()->view();
        QTest::keyClick(view, Qt::Key_N, Qt::ShiftModifier);
        QCOMPARE(frame().width, 2);
        QCOMPARE(frame().height, 3);
        QVERIFY(!test::isWhite(frame().image, 0, 0));
        QTest::keyClick(view, Qt::Key_H, Qt::ShiftModifier);
        QVERIFY(!test::isWhite(frame().image, 1, 0));
        QTest::keyClick(view, Qt::Key_V, Qt::ShiftModifier);
        QVERIFY(!test::isWhite(frame().image, 1, 2));
        // Exactly one non-white pixel remains, so no step duplicated or lost the mark.
        QCOMPARE(test::paintedPixels(frame().image), 1);
        // The same commands must also appear in the Image menu under these exact texts.
        QVERIFY(imageMenuItem("Rotate 90\u00b0 Clockwise"));
        QVERIFY(imageMenuItem("Flip Horizontally"));
        QVERIFY(imageMenuItem("Flip Vertically"));
    }
};

QTEST_MAIN(GeometryWindowTest)
#include "GeometryWindowTest.moc"
