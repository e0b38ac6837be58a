// The Text tool through the real main window: its button shows "Text
// Options" with every installed typeface, the sizes and the sample; OK with
// no text says "No Text"; with text, a click in the view stamps it.
#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QFontDatabase>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>

#include "platform/qt/CommandRegistry.h"
#include "app/ui/DocumentWindow.h"
#include "app/ui/MainWindow.h"
#include "app/ui/PixmaraApp.h"
#include "platform/qt/QtTextRasteriser.h"
#include "support/Pictures.h"
#include "support/WindowDriver.h"
#include "view/PainterState.h"
#include "view/ui/CBitmapEditView.h"
#include "view/ui/CBitmapEditViewFrame.h"
#include "view/ui/PaintingHost.h"

using namespace pixmara;
using namespace pixmara::ui;
using pixmara::test::child;
using pixmara::test::paintedPixels;
using pixmara::test::retype;
using pixmara::test::whenShown;
using pixmara::test::whitePicture;

// GUI test of the Text tool through a real main window. config_ is a temporary directory that
// lives for the whole run and receives the program's settings.
class TextToolWindowTest : public QObject {
    Q_OBJECT
    QTemporaryDir config_;

    // What the test saw of the window while it was up.
    struct Seen {
        // Texts of the typeface list in list order, compared against the sorted installed
        // families.
        QStringList faces;
        // Texts of the size list, expected to run from "8" to "72".
        QStringList sizes;
        QString sample;
        // True when the check box exists but is not visible, so a missing box leaves it false and
        // fails the test.
        bool antiAliasHidden = false;
        QString emptyCaption, emptyText;
        // Read right after OK is clicked with an empty edit, while the "No Text" box has already
        // been answered.
        bool stayedOpenAfterEmptyOk = false;
    };

    // A null list gives an empty result rather than a crash, so a missing widget turns into a
    // failed comparison below.
    static QStringList itemsOf(QListWidget* list) {
        QStringList out;
        for (int i = 0; list && i < list->count(); ++i) out << list->item(i)->text();
        return out;
    }

private slots:
    void initTestCase() {
        QVERIFY(config_.isValid());
        // Set before any window starts, so the program reads and writes its settings in the
        // temporary directory rather than the user's.
        qputenv("PIXMARA_CONFIG_DIR", config_.path().toUtf8());
    }

    // The Qt renderer: the text is drawn from (0, 0) inside the extent it
    // measures, in the foreground colour on the background, heavier in bold.
    void rendererDrawsInsideTheMeasuredExtent() {
        QtTextRasteriser renderer;
        const std::vector<std::string> families = renderer.families();
        if (families.empty()) QSKIP("no fonts installed");
        // The families must come back in case-insensitive order, the same order the dialog's list
        // is compared against later.
        QVERIFY(std::is_sorted(families.begin(), families.end(), [](const std::string& a, const std::string& b) {
            return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) < 0;
        }));
        // The low byte is the red channel: 0x0000FF comes out as the bytes 255, 0, 0, which the
        // pure-colour check below looks for.
        const uint32_t red = 0x0000FF, white = 0xFFFFFF;
        // Draws "Hello" at size 30 in the first family into a 400 x 144 bitmap and counts every
        // non-white pixel. right and bottom end one past the last inked column and row, and the
        // bitmap is handed back for later checks.
        auto inkOf = [&](bool bold, int* right, int* bottom, platform::TextBitmap* out) {
            platform::TextFont font{families.front(), 30, bold, false, false, false};
            platform::TextBitmap b = renderer.draw("Hello", font, 400, 144, red, white);
            int ink = 0;
            *right = *bottom = 0;
            for (int y = 0; y < b.height; ++y)
                for (int x = 0; x < b.width; ++x) {
                    // Three bytes per pixel with rows packed tightly: for width 400, x = 2 and y =
                    // 1 start at (400 + 2) * 3 = 1206.
                    const uint8_t* p = b.rgb.data() + (size_t(y) * size_t(b.width) + size_t(x)) * 3;
                    // Only pure white counts as background, so anti-aliased edge pixels count as
                    // ink too.
                    if (p[0] == 255 && p[1] == 255 && p[2] == 255) continue;
                    ++ink;
                    *right = std::max(*right, x + 1);
                    *bottom = std::max(*bottom, y + 1);
                }
            *out = b;
            return ink;
        };
        platform::TextBitmap regular, heavy;
        int right = 0, bottom = 0, boldRight = 0, boldBottom = 0;
        const int ink = inkOf(false, &right, &bottom, &regular);
        const int boldInk = inkOf(true, &boldRight, &boldBottom, &heavy);
        // The bitmap keeps the requested size whatever the text measures.
        QCOMPARE(regular.width, 400);
        QCOMPARE(regular.height, 144);
        QVERIFY(ink > 0);
        QVERIFY2(regular.textHeight >= 30, "the size is the character height, the measured height adds the leading");
        // Ink may run past the measured width by at most half the text height: a textHeight of 36
        // allows 18 extra columns.
        QVERIFY(right <= regular.textWidth + regular.textHeight / 2);
        QVERIFY(bottom <= regular.textHeight);
        // Bold must put down strictly more ink than regular, with both counts shown if it does
        // not.
        QVERIFY2(boldInk > ink, qPrintable(QString("%1 vs %2").arg(boldInk).arg(ink)));
        // Somewhere the letters are drawn in the pure foreground colour.
        bool pure = false;
        // Steps one pixel at a time; the i + 2 bound keeps the last read inside the buffer and
        // stops at the first pure red pixel.
        for (size_t i = 0; i + 2 < regular.rgb.size() && !pure; i += 3)
            pure = regular.rgb[i] == 255 && regular.rgb[i + 1] == 0 && regular.rgb[i + 2] == 0;
        QVERIFY(pure);
    }

    void chooseTextConfirmAndStamp() {
        MainWindow* window = startPixmara({"pixmara"}, [] {});
        DocumentWindow* docWindow = window->addDocument(whitePicture(160, 80));
        CAnimDoc& doc = docWindow->document();
        CBitmapEditView* view = docWindow->viewFrame()->view();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        view->setFocus();
        // Waits until focus has made this view the painting host's active view before the Text
        // command is triggered.
        QTRY_COMPARE(window->painting().activeView(), view);

        Seen seen;
        // The handler is registered before the command is triggered below and runs once a widget
        // titled "Text Options" appears.
        whenShown([](QWidget* w) { return w->windowTitle() == "Text Options"; }, [&seen](QWidget* dialog) {
            auto* faces = child<QListWidget>(dialog, "list1011");
            auto* sizes = child<QListWidget>(dialog, "list1014");
            seen.faces = itemsOf(faces);
            seen.sizes = itemsOf(sizes);
            // Selecting the first face lets the sample label be filled in; the sample is only
            // checked when some family is installed.
            if (faces && faces->count() > 0) faces->setCurrentRow(0);
            if (auto* sample = child<QLabel>(dialog, "sample1017")) seen.sample = sample->text();
            if (auto* box = child<QCheckBox>(dialog, "check1015")) seen.antiAliasHidden = !box->isVisible();
            // OK with no text: the message, and the window stays up.
            whenShown([](QWidget* w) { return qobject_cast<QMessageBox*>(w) != nullptr; }, [&seen](QWidget* w) {
                auto* box = static_cast<QMessageBox*>(w);
                seen.emptyCaption = box->windowTitle();
                seen.emptyText = box->text();
                box->button(QMessageBox::Ok)->click();
            });
            auto* edit = child<QLineEdit>(dialog, "edit1000");
            auto* ok = child<QPushButton>(dialog, "button1");
            // If a widget is missing, the dialog is rejected so the trigger returns and the
            // comparisons below report what was not seen.
            if (!edit || !ok || !sizes) {
                static_cast<QDialog*>(dialog)->reject();
                return;
            }
            edit->clear();
            ok->click();
            seen.stayedOpenAfterEmptyOk = dialog->isVisible();
            // The size list starts at 8 with one row per size, so row 32 is 8 + 32 = 40 pixels.
            sizes->setCurrentRow(40 - 8);  // 40 pixels
            retype(edit, "Hello");
            ok->click();
        });
        // Finds the Text tool's command by its number in the registry; triggering it opens the
        // dialog handled above.
        QAction* text = window->commands().find(32789);
        QVERIFY(text);
        text->trigger();

        QStringList installed = QFontDatabase::families();
        // Sorted the same case-insensitive way as the dialog's list, so the two compare item by
        // item.
        installed.sort(Qt::CaseInsensitive);
        QCOMPARE(seen.faces, installed);
        // 65 entries are exactly the sizes 8 through 72 inclusive.
        QCOMPARE(seen.sizes.size(), 65);
        QCOMPARE(seen.sizes.first(), QString("8"));
        QCOMPARE(seen.sizes.last(), QString("72"));
        if (!installed.isEmpty()) QCOMPARE(seen.sample, QString("AaBbCcDdEeFfGg"));
        QVERIFY(seen.antiAliasHidden);
        QCOMPARE(seen.emptyCaption, QString("No Text"));
        QCOMPARE(seen.emptyText, QString("Please input some text."));
        QVERIFY(seen.stayedOpenAfterEmptyOk);

        PainterState& painter = window->painting().painter();
        QCOMPARE(painter.currentId(), ToolId::Text);
        QVERIFY2(!text->isChecked(), "the Text button never shows a check mark");
        QCOMPARE(QString::fromStdString(painter.engine.text.settings.text), QString("Hello"));
        QCOMPARE(painter.engine.text.settings.size, 40);
        const BrushSet& stamp = painter.engine.text.trueColourSet;
        QVERIFY(stamp.usable());
        // The stamp brush built from "Hello" at 40 pixels has a height above 20 and no more than
        // 144.
        QVERIFY(stamp.height > 20 && stamp.height <= 144);

        // Hovering shows the text; a click stamps it, centred on the cursor.
        const ImagePoint origin{view->viewport().originX, view->viewport().originY};
        auto at = [&](int x, int y) { return QPoint(origin.x + x, origin.y + y); };
        QTest::mouseMove(view, at(70, 40));
        QTest::mouseMove(view, at(80, 40));
        QTest::mouseClick(view, Qt::LeftButton, {}, at(80, 40));
        // The preview is switched off before counting, so the count is taken with no preview on
        // the image.
        painter.previewOff();
        const int painted = paintedPixels(doc.frames[0]->image);
        QVERIFY2(painted > 50, qPrintable(QString::number(painted)));
        QVERIFY(doc.isModified());

        // With the document unmodified, close() has no unsaved changes to deal with and the window
        // is expected to close.
        doc.setModified(false);
        QVERIFY(window->close());
    }
};

QTEST_MAIN(TextToolWindowTest)
#include "TextToolWindowTest.moc"
