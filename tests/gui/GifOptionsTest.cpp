// The "GIF Save Options" window as the main window's prompter shows it.
#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

#include "app/ui/MainWindow.h"
#include "app/ui/PixmaraApp.h"
#include "formats/GifSaveOptions.h"
#include "gui/support/ModalDriver.h"

using namespace pixmara;
using namespace pixmara::ui;

class GifOptionsTest : public QObject {
    Q_OBJECT
    QTemporaryDir config_;

private slots:
    void initTestCase() { qputenv("PIXMARA_CONFIG_DIR", config_.path().toUtf8()); }

    // The options go through the main window's prompter; each whenModalShown handler runs while
    // prompter().run() is blocked in the modal window.
    void choicesComeBackAndTheLoopFieldFollowsInfinity() {
        MainWindow* window = startPixmara({"pixmara"}, [] {});
        GifSaveOptionsDialog dialog;
        // Starting choice 2 has to show as radio1051 being checked.
        dialog.disposalChoice = 2;
        bool fieldEnabledAfterInfinity = true;
        test::whenModalShown([&](QWidget* modal) {
            QCOMPARE(modal->windowTitle(), QString("GIF Save Options"));
            QVERIFY(modal->findChild<QAbstractButton*>("radio1051")->isChecked());  // choice 2
            auto* loops = modal->findChild<QLineEdit*>("edit1190");
            loops->setText("7");
            modal->findChild<QAbstractButton*>("radio1049")->click();  // layered underneath
            modal->findChild<QCheckBox*>("check1849")->setChecked(true);
            modal->findChild<QAbstractButton*>("button1")->click();
        });
        QVERIFY(window->prompter().run(dialog));
        QCOMPARE(dialog.loopCount, std::string("7"));
        // Clicking radio1049 gives choice 3, which gifDisposalCode maps to 1.
        QCOMPARE(dialog.disposalChoice, 3);
        QCOMPARE(gifDisposalCode(dialog.disposalChoice), 1);
        QVERIFY(dialog.optimalCompression);
        QCOMPARE(gifLoopCount(dialog), 7);

        // The same dialog object runs a second time, so loopCount still holds "7"; checking
        // check1776 disables the loop field, and gifLoopCount then returns 0 despite that text.
        test::whenModalShown([&](QWidget* modal) {
            modal->findChild<QCheckBox*>("check1776")->setChecked(true);
            fieldEnabledAfterInfinity = modal->findChild<QLineEdit*>("edit1190")->isEnabled();
            modal->findChild<QAbstractButton*>("button1")->click();
        });
        QVERIFY(window->prompter().run(dialog));
        QVERIFY(!fieldEnabledAfterInfinity);
        QCOMPARE(gifLoopCount(dialog), 0);
        QVERIFY(window->close());
    }
};

QTEST_MAIN(GifOptionsTest)
#include "GifOptionsTest.moc"
