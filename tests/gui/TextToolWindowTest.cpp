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

#include "app/ui/CommandRegistry.h"
#include "app/ui/DocumentWindow.h"
#include "app/ui/MainWindow.h"
#include "app/ui/PixmaraApp.h"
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

class TextToolWindowTest : public QObject {
    Q_OBJECT
    QTemporaryDir config_;

    // What the test saw of the window while it was up.
    struct Seen {
        QStringList faces;
        QStringList sizes;
        QString sample;
        bool antiAliasHidden = false;
        QString emptyCaption, emptyText;
        bool stayedOpenAfterEmptyOk = false;
    };

    static QStringList itemsOf(QListWidget* list) {
        QStringList out;
        for (int i = 0; list && i < list->count(); ++i) out << list->item(i)->text();
        return out;
    }

private slots:
    void initTestCase() {
        QVERIFY(config_.isValid());
        qputenv("PIXMARA_CONFIG_DIR", config_.path().toUtf8());
    }

    void chooseTextConfirmAndStamp() {
        MainWindow* window = startPixmara({"pixmara"}, [] {});
        DocumentWindow* docWindow = window->addDocument(whitePicture(160, 80));
        CAnimDoc& doc = docWindow->document();
        CBitmapEditView* view = docWindow->viewFrame()->view();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        view->setFocus();
        QTRY_COMPARE(window->painting().activeView(), view);

        Seen seen;
        whenShown([](QWidget* w) { return w->windowTitle() == "Text Options"; }, [&seen](QWidget* dialog) {
            auto* faces = child<QListWidget>(dialog, "list1011");
            auto* sizes = child<QListWidget>(dialog, "list1014");
            seen.faces = itemsOf(faces);
            seen.sizes = itemsOf(sizes);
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
            if (!edit || !ok || !sizes) {
                static_cast<QDialog*>(dialog)->reject();
                return;
            }
            edit->clear();
            ok->click();
            seen.stayedOpenAfterEmptyOk = dialog->isVisible();
            sizes->setCurrentRow(40 - 8);  // 40 pixels
            retype(edit, "Hello");
            ok->click();
        });
        QAction* text = window->commands().find(32789);
        QVERIFY(text);
        text->trigger();

        QStringList installed = QFontDatabase::families();
        installed.sort(Qt::CaseInsensitive);
        QCOMPARE(seen.faces, installed);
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
        QVERIFY(stamp.height > 20 && stamp.height <= 144);

        // Hovering shows the text; a click stamps it, centred on the cursor.
        const ImagePoint origin{view->viewport().originX, view->viewport().originY};
        auto at = [&](int x, int y) { return QPoint(origin.x + x, origin.y + y); };
        QTest::mouseMove(view, at(70, 40));
        QTest::mouseMove(view, at(80, 40));
        QTest::mouseClick(view, Qt::LeftButton, {}, at(80, 40));
        painter.previewOff();
        const int painted = paintedPixels(doc.frames[0]->image);
        QVERIFY2(painted > 50, qPrintable(QString::number(painted)));
        QVERIFY(doc.isModified());

        doc.setModified(false);
        QVERIFY(window->close());
    }
};

QTEST_MAIN(TextToolWindowTest)
#include "TextToolWindowTest.moc"
