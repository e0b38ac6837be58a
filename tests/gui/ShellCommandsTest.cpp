// Printing into a PDF file through the real main window, the quick tip
// window, help, online help, the About box and the desktop keys.
#include <QAbstractButton>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>

#include "app/QuickTips.h"
#include "platform/qt/CommandRegistry.h"
#include "app/ui/MainWindow.h"
#include "app/ui/MainWindowShell.h"
#include "app/ui/PixmaraApp.h"
#include "gui/support/ModalDriver.h"
#include "gui/support/Pictures.h"
#include "settings/SettingsStore.h"

using namespace pixmara;
using namespace pixmara::ui;

namespace {

// A 300 x 200 true-colour picture, all red.
std::unique_ptr<CAnimDoc> redPicture() {
    // Starts from a white 300 x 200 picture, whose frame 0 is repainted in place; the rows hold
    // three bytes per pixel, so pixel x begins at byte x * 3.
    auto doc = test::whitePicture(300, 200);
    COXDIB& image = doc->frames[0]->image;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 300; ++x) {
            uint8_t* p = image.Row(y) + x * 3;
            p[0] = 0, p[1] = 0, p[2] = 255;  // blue, green, red
        }
    return doc;
}

// Returns the program's standard output, or an empty string when it has not finished within 60
// seconds or did not start. Callers then see no rows or no PNG, and their checks fail.
QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000)) return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The bounding box of the red pixels of a picture.
QRect redBox(const QImage& page) {
    // An empty QRect united with a one-pixel rectangle gives that pixel. So the box grows to hold
    // every matching pixel, and it stays empty when none match.
    QRect box;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor c = page.pixelColor(x, y);
            // The loose thresholds let through red that the rasteriser has slightly blended, while
            // edge pixels mixed with the white page fall outside.
            if (c.red() > 200 && c.green() < 60 && c.blue() < 60) box |= QRect(x, y, 1, 1);
        }
    return box;
}

// PIXMARA_FIXTURES is a string literal, so the path is joined at compile time. It leads to the
// manual kept beside the sources, whose file URL the online help test checks.
QString manualIndex() { return QStringLiteral(PIXMARA_FIXTURES "/../../docs/manual/index.html"); }

}  // namespace

class ShellCommandsTest : public QObject {
    Q_OBJECT
    QTemporaryDir config_;
    MainWindow* window_ = nullptr;

    MainWindow* start() {
        // The manual path is set after start-up, so the help and online help commands load the
        // manual kept with the sources.
        window_ = startPixmara({"pixmara"}, [] {});
        window_->shell().manualIndex = manualIndex();
        return window_;
    }
    void closeWindow() {
        // Clearing the modified flag keeps close from asking to save. If close is refused, QVERIFY
        // leaves only this helper and window_ keeps its value.
        for (const auto& d : window_->documents()) d->setModified(false);
        QVERIFY(window_->close());
        window_ = nullptr;
    }
    // Runs Print; the page setup gets `setup` (then OK), the message after
    // it is recorded and closed.
    QString print(const std::function<void(QWidget*)>& setup) {
        QString shown;
        // The message handler is registered inside the page-setup handler, before accept, so it is
        // waiting when the message follows the accepted setup. If no message appears, the empty
        // string comes back.
        test::whenModalShown([&](QWidget* modal) {
            QCOMPARE(modal->windowTitle(), QString("Print Page Setup"));
            setup(modal);
            test::whenModalShown([&](QWidget* box) {
                auto* message = qobject_cast<QMessageBox*>(box);
                QVERIFY(message);
                shown = message->windowTitle() + ": " + message->text();
                message->button(QMessageBox::Ok)->click();
            });
            QMetaObject::invokeMethod(modal, "accept");
        });
        // This command's menu text is checked as "&Print..." in desktopKeysAndMenus.
        window_->commands().find(57607)->trigger();
        return shown;
    }

private slots:
    void initTestCase() {
        QVERIFY(config_.isValid());
        // The variable is set before any window starts, so settings go to this folder. The folder
        // is shared by every test in the run, and the quick tip tests set the values they rely on.
        qputenv("PIXMARA_CONFIG_DIR", config_.path().toUtf8());
    }

    void cleanup() {
        // This runs after each test and closes any window the test left open, so the next start()
        // begins fresh.
        if (window_) closeWindow();
    }

    // The picture lands on the PDF page at the place and size the page
    // setup shows: size 50 and centred.
    void printsThePictureIntoAPdfAtItsPlace() {
        if (QStandardPaths::findExecutable("pdfimages").isEmpty() ||
            QStandardPaths::findExecutable("pdftoppm").isEmpty())
            QSKIP("poppler-utils is not installed");
        QTemporaryDir out;
        const QString pdf = out.filePath("page.pdf");
        start();
        window_->addDocument(redPicture());
        QApplication::processEvents();
        // The output goes to a PDF at 600 dpi, and the page is set to A4 so its geometry is known.
        // A4 is 8.27 x 11.69 inches, or 4961 x 7016 printer pixels.
        window_->shell().printer->printToPdf(pdf, 600);
        window_->shell().printer->printer().setPageSize(QPageSize(QPageSize::A4));

        QString sizeText, firstLine;
        const QString message = print([&](QWidget* setup) {
            // The labels are read before any change, so they show the defaults: 100%, and 300 /
            // 600 = 0.50 by 200 / 600 = 0.33 inches (1.27 x 0.85 cm).
            sizeText = setup->findChild<QLabel*>("label1821")->text();
            firstLine = setup->findChild<QLabel*>("info1826")->text();
            setup->findChild<QSlider*>("slider1698")->setValue(51);  // size 50
            setup->findChild<QPushButton*>("button1822")->click();   // Centre X
            setup->findChild<QPushButton*>("button1054")->click();   // Centre Y
            // The copies field holds 1 by default; noCopiesPrintsNothing sets it to 0.
            QCOMPARE(setup->findChild<QLineEdit*>("edit1823")->text(), QString("1"));
        });
        QCOMPARE(sizeText, QString("Size: 100%"));
        QCOMPARE(firstLine, QString("Original image size: 300 x 200 (0.50 x 0.33 inches, 1.27 x 0.85 cm)"));
        QCOMPARE(message, QString("Printing: Printing job was sent to printer successfully."));
        QVERIFY(QFile::exists(pdf));

        // The picture is embedded whole, stretched to 2480 x 1653 printer
        // pixels at 600 dpi: about 72.6 pixels per inch.
        const QStringList rows = run("pdfimages", {"-list", pdf}).split('\n', Qt::SkipEmptyParts);
        // Row 0 of pdfimages -list is the header and row 1 its dashes, so row 2 describes the
        // first image.
        QVERIFY2(rows.size() >= 3, qPrintable(rows.join('\n')));
        const QStringList columns = rows[2].split(' ', Qt::SkipEmptyParts);
        // Columns 3 and 4 are the embedded width and height. Column 12 is x-ppi: 300 pixels over
        // 2480 / 600 = 4.13 inches gives about 72.6.
        QCOMPARE(columns.value(3), QString("300"));
        QCOMPARE(columns.value(4), QString("200"));
        QVERIFY2(qAbs(columns.value(12).toDouble() - 72.6) < 1.5, qPrintable(rows[2]));

        // Rasterised at 60 dpi the red area starts at (125, 268) and is
        // 248 x 165 (the preview's place scaled to the page).
        run("pdftoppm", {"-r", "60", "-png", "-singlefile", pdf, out.filePath("page")});
        const QImage page(out.filePath("page.png"));
        QVERIFY(!page.isNull());
        // The page is 8.27 x 11.69 inches, which at 60 dpi is 496 x 702.
        QCOMPARE(page.size(), QSize(496, 702));  // A4 at 60 dpi
        const QRect box = redBox(page);
        // At 60 dpi the picture is 2480 / 10 = 248 by 1653 / 10 = 165 pixels. Centred, it starts
        // at (496 - 248) / 2 = 124 and (702 - 165) / 2 = 268.5, so one pixel of slack is allowed
        // each way.
        QVERIFY2(qAbs(box.left() - 125) <= 1 && qAbs(box.top() - 268) <= 1, qPrintable(QString("%1,%2").arg(box.left()).arg(box.top())));
        QVERIFY2(qAbs(box.width() - 248) <= 2 && qAbs(box.height() - 165) <= 2,
                 qPrintable(QString("%1x%2").arg(box.width()).arg(box.height())));
    }

    // Copies "0" prints nothing and still reports success.
    void noCopiesPrintsNothing() {
        QTemporaryDir out;
        const QString pdf = out.filePath("none.pdf");
        start();
        window_->addDocument(redPicture());
        QApplication::processEvents();
        window_->shell().printer->printToPdf(pdf, 600);
        const QString message =
            print([](QWidget* setup) { setup->findChild<QLineEdit*>("edit1823")->setText("0"); });
        QCOMPARE(message, QString("Printing: Printing job was sent to printer successfully."));
        // Success is still reported, but no file is written.
        QVERIFY(!QFile::exists(pdf));
    }

    // "Specify Size": 2 inches wide on the 600-dpi page is 4 x the natural
    // size; the height follows as it is typed; the unit is remembered.
    void specifySizeWindowSetsTheSize() {
        start();
        window_->addDocument(redPicture());
        QApplication::processEvents();
        QTemporaryDir out;
        // The PDF output keeps anything from reaching a real printer. The setup is rejected below,
        // so the file must not exist afterwards.
        window_->shell().printer->printToPdf(out.filePath("unused.pdf"), 600);
        window_->shell().printer->printer().setPageSize(QPageSize(QPageSize::A4));
        QString heightShown, sizeAfter;
        test::whenModalShown([&](QWidget* setup) {
            test::whenModalShown([&](QWidget* specify) {
                QCOMPARE(specify->windowTitle(), QString("Specify Print Size"));
                // Before a unit is chosen, edit1834 is disabled.
                QVERIFY(!specify->findChild<QLineEdit*>("edit1834")->isEnabled());
                specify->findChild<QRadioButton*>("radio1049")->click();  // inches
                auto* width = specify->findChild<QLineEdit*>("edit1852");
                // 300 pixels at 600 dpi is 0.5 inches, shown to four places.
                QCOMPARE(width->text(), QString("0.5000"));
                width->selectAll();
                // selectAll makes the typed "2" replace the width. The height follows as 2 * 200 /
                // 300 = 1.3333.
                QTest::keyClicks(width, "2");
                heightShown = specify->findChild<QLineEdit*>("edit1853")->text();
                QMetaObject::invokeMethod(specify, "accept");
            });
            // The specify handler is registered before this click opens its dialog. Reading
            // label1821 afterwards shows the accepted size: 2 inches is 1200 printer pixels, 4 x
            // 300, so 400%.
            setup->findChild<QPushButton*>("button1851")->click();
            sizeAfter = setup->findChild<QLabel*>("label1821")->text();
            QMetaObject::invokeMethod(setup, "reject");
        });
        window_->commands().find(57607)->trigger();
        QCOMPARE(heightShown, QString("1.3333"));
        QCOMPARE(sizeAfter, QString("Size: 400%"));
        // The unit chosen with radio1049 is stored as 1 in the settings.
        QCOMPARE(programSettings().getInt("Print Size Specify", "Previous Setting", -1), 1);
        QVERIFY(!QFile::exists(out.filePath("unused.pdf")));
    }

    void quickTipWindowStepsWrapsAndWritesAtClose() {
        // Tip 29 is stored as current. The first tip shown is 0, and "<<" from 0 lands on 29, so
        // 29 is the last tip and the shown tip is the stored one advanced with a wrap.
        programSettings().putInt("Quick Tip", "Current Tip Number", 29);
        start();
        window_->commands().find(33660)->trigger();
        QPointer<QuickTipWindow> tip = window_->shell().quickTip;
        QVERIFY(tip && tip->isVisible());
        QCOMPARE(tip->windowTitle(), QString("Quick Tip"));
        auto* text = tip->findChild<QLabel*>("tip1840");
        QCOMPARE(text->text().toStdString(), quickTipList()[0]);
        tip->findChild<QPushButton*>("button4")->click();  // "<<"
        QCOMPARE(text->text().toStdString(), quickTipList()[29]);
        tip->findChild<QPushButton*>("button3")->click();  // ">>"
        QCOMPARE(text->text().toStdString(), quickTipList()[0]);

        // Chosen again while shown: one window, going on from the number
        // written last (nothing was written yet, so tip 0 again).
        window_->commands().find(33660)->trigger();
        // Triggering again while the window is shown destroys the old window, so the QPointer
        // turns null. A new one takes its place and is the only QuickTipWindow child.
        QVERIFY(!tip);
        tip = window_->shell().quickTip;
        QCOMPARE(window_->findChildren<QuickTipWindow*>().size(), 1);
        QCOMPARE(tip->findChild<QLabel*>("tip1840")->text().toStdString(), quickTipList()[0]);

        // Clearing the box and closing writes both values and hides it.
        auto* box = tip->findChild<QCheckBox*>("check1776");
        // "Show At Start" is checked by default; the click clears it before Close writes the
        // settings.
        QVERIFY(box->isChecked());
        box->click();
        tip->findChild<QPushButton*>("button2")->click();
        QVERIFY(!tip->isVisible());
        QCOMPARE(programSettings().getInt("Quick Tip", "Show At Start", -1), 0);
        // The stored number is the tip on show when Close was pressed.
        QCOMPARE(programSettings().getInt("Quick Tip", "Current Tip Number", -1), 0);
        closeWindow();

        // The next start shows no tip; the command still opens it, on tip 1.
        start();
        // Show At Start is now 0, so no tip opens with the window. The command then goes on to the
        // tip after stored 0.
        QVERIFY(!window_->shell().quickTip);
        window_->commands().find(33660)->trigger();
        QCOMPARE(window_->shell().quickTip->state().tipNumber(), 1);
        // Escape closes it as Close does.
        QTest::keyClick(window_->shell().quickTip, Qt::Key_Escape);
        QVERIFY(!window_->shell().quickTip->isVisible());
        // Escape stores the tip on show, as Close does.
        QCOMPARE(programSettings().getInt("Quick Tip", "Current Tip Number", -1), 1);
    }

    // With "Show At Start" = 1 after the first run the tip opens at start-up
    // without taking the keyboard from the main window.
    void startUpTipLeavesTheKeyboard() {
        // First Time Flag = 1 makes this start count as one after the first run, so Show At Start
        // decides whether the tip appears.
        programSettings().putInt("Quick Tip", "First Time Flag", 1);
        programSettings().putInt("Quick Tip", "Show At Start", 1);
        start();
        QPointer<QuickTipWindow> tip = window_->shell().quickTip;
        QVERIFY(tip && tip->isVisible());
        QVERIFY(tip->testAttribute(Qt::WA_ShowWithoutActivating));
        // QTRY_COMPARE keeps polling until the main window becomes active, which covers activation
        // arriving late.
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(window_));
        QVERIFY(tip->isVisible());
    }

    void aboutBoxShowsTheVersionAndAddress() {
        start();
        QString version, web, title;
        bool banner = false;
        test::whenModalShown([&](QWidget* modal) {
            title = modal->windowTitle();
            version = modal->findChild<QLabel*>("version1856")->text();
            web = modal->findChild<QLabel*>("webAddress")->text();
            // An empty pixmap would mean the banner image failed to load.
            banner = !modal->findChild<QLabel*>("banner272")->pixmap().isNull();
            modal->findChild<QPushButton*>("ok1")->click();
        });
        window_->commands().find(57664)->trigger();
        QCOMPARE(title, QString("About Pixmara"));
        QCOMPARE(version, QString("Pixmara v15.0"));
        QVERIFY(web.contains("https://pixmara.org"));
        QVERIFY(banner);
    }

    void helpShowsTheManualWithContentsAndSearch() {
        start();
        window_->commands().find(33611)->trigger();
        QPointer<HelpWindow> help = window_->shell().help;
        QVERIFY(help && help->isVisible());
        // The help window opens on the manual's index page set in start().
        QVERIFY(help->browser()->source().toString().endsWith("index.html"));
        QVERIFY(help->browser()->toPlainText().contains("Getting started"));
        const QStringList contents = help->contentsTitles();
        for (const char* title : {"Pixmara Help", "Getting started", "The tools", "The menus", "Shortcut keys",
                                  "File formats", "Printing", "The converter's command line"})
            QVERIFY2(contents.contains(title), title);
        // search returns the titles of matching pages, and an unknown word gives an empty list.
        QVERIFY(help->search("F11").contains("Shortcut keys"));
        QVERIFY(help->search("pixmara-convert --help").contains("The converter's command line"));
        QVERIFY(help->search("nosuchwordanywhere").isEmpty());
        // Chosen again: the same window comes forward.
        window_->commands().find(33611)->trigger();
        // The QPointer still points to the same object, so no second window was made.
        QCOMPARE(window_->shell().help.data(), help.data());
    }

    void onlineHelpAsksOncePerRun() {
        start();
        QStringList opened;
        // The opener is replaced so no browser starts; it records each address it is handed.
        window_->shell().openAddress = [&](const std::string& a) { opened << QString::fromStdString(a); };
        QString question;
        test::whenModalShown([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box);
            question = box->windowTitle();
            box->button(QMessageBox::No)->click();
        });
        // The answer No leaves the address unopened.
        window_->commands().find(33663)->trigger();
        QCOMPARE(question, QString("Online Help"));
        QVERIFY(opened.isEmpty());
        window_->commands().find(33663)->trigger();  // no question this time
        QCOMPARE(opened.size(), 1);
        // The address is the file URL of the manual set in start().
        QVERIFY(opened[0].startsWith("file:///") && opened[0].endsWith("/docs/manual/index.html"));
    }

    void desktopKeysAndMenus() {
        start();
        CommandRegistry& c = window_->commands();
        QCOMPARE(c.find(57600)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
        QCOMPARE(c.find(57601)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
        QCOMPARE(c.find(33501)->shortcut(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
        QCOMPARE(c.find(57665)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
        QCOMPARE(c.find(57607)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
        QCOMPARE(c.find(57607)->text(), QString("&Print..."));
        // No key is given to two commands.
        QHash<QKeySequence, int> owners;
        // Every shortcut of every command goes into the table, so a key met twice fails with both
        // command ids.
        for (int id : c.ids())
            for (const QKeySequence& key : c.find(id)->shortcuts()) {
                QVERIFY2(!owners.contains(key), qPrintable(QString("%1 shared by %2 and %3")
                                                               .arg(key.toString()).arg(owners.value(key)).arg(id)));
                owners.insert(key, id);
            }
        // F11 switches full screen on and off.
        c.find(34920)->trigger();
        QVERIFY(window_->isFullScreen());
        c.find(34920)->trigger();
        QVERIFY(!window_->isFullScreen());
        // Print without a document is not offered.
        QVERIFY(!c.find(57607)->isVisible());
        QVERIFY(c.find(57606)->isVisible());
    }
};

QTEST_MAIN(ShellCommandsTest)
#include "ShellCommandsTest.moc"
