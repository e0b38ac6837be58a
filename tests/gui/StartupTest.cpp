// The editor's first start with an empty configuration folder: welcome,
// a new image through the dialogs, and the settings written at exit.
#include <QAbstractButton>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

#include "platform/qt/CommandRegistry.h"
#include "app/ui/MainWindow.h"
#include "app/ui/PixmaraApp.h"
#include "app/ui/WelcomeDialog.h"
#include "gui/support/ModalDriver.h"

using namespace pixmara;
using namespace pixmara::ui;

class StartupTest : public QObject {
    Q_OBJECT
    QTemporaryDir config_;

private slots:
    void initTestCase() {
        QVERIFY(config_.isValid());
        qputenv("PIXMARA_CONFIG_DIR", config_.path().toUtf8());
    }

    void firstStartNewImageAndExit() {
        int welcomePresses = 0;
        // The callback runs during startPixmara, which is why welcomePresses can be checked once
        // it returns. The handler is registered before exec so it drives the dialog as it appears.
        MainWindow* window = startPixmara({"pixmara"}, [&] {
            WelcomeDialog welcome;
            test::whenModalShown([&](QWidget* modal) {
                auto* next = modal->findChild<QAbstractButton*>("continue1828");
                next->click();  // first press shows the second picture
                ++welcomePresses;
                next->click();  // second press closes
                ++welcomePresses;
            });
            welcome.exec();
        });
        QCOMPARE(welcomePresses, 2);
        QVERIFY(window->isVisible());

        // New: "Image", then a custom 24 x 16 true-colour picture.
        test::whenModalShown([](QWidget* modal) {
            // newDocument opens this first dialog. The nested handler is registered before
            // image1053 is clicked, so it catches the "New Image" dialog that follows.
            modal->findChild<QAbstractButton*>("image1053")->click();
            test::whenModalShown([](QWidget* newImage) {
                QCOMPARE(newImage->windowTitle(), QString("New Image"));
                newImage->findChild<QRadioButton*>("size1052")->click();
                newImage->findChild<QLineEdit*>("width1003")->setText("24");
                newImage->findChild<QLineEdit*>("height1004")->setText("16");
                newImage->findChild<QRadioButton*>("colour1603")->click();
                QMetaObject::invokeMethod(newImage, "accept");
            });
        });
        CAnimDoc* doc = window->newDocument();
        QVERIFY(doc);
        QCOMPARE(doc->frames.size(), size_t(1));
        QCOMPARE(doc->frames[0]->width, 24);
        // A depth of 24 bits is the true-colour choice made with colour1603.
        QCOMPARE(doc->frames[0]->depth, uint8_t(24));
        QCOMPARE(window->mdiArea()->subWindowList().size(), 1);

        // Exit: the unsaved picture is asked about; answer No.
        QString question;
        test::whenModalShown([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            QVERIFY(box);
            question = box->text();
            box->button(QMessageBox::No)->click();
        });
        // Answering No discards the picture, so close is accepted and the settings are written.
        QVERIFY(window->close());
        QVERIFY(question.startsWith("Save changes to "));

        // The settings file uses CRLF line ends, so the section checks include "\r\n". Each one
        // needs the key right after its section header.
        QFile file(config_.filePath("myConfig.ini"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromLatin1(file.readAll());
        QVERIFY2(text.contains("[Run Record]\r\nFirst Start=1\r\n"), qPrintable(text));
        QVERIFY2(text.contains("[Quick Tip]\r\nFirst Time Flag=1\r\n"), qPrintable(text));
        QVERIFY(text.contains("[New Document]"));
        QVERIFY(text.contains("Width=24"));
        QVERIFY(text.contains("[Last Window Size]"));
    }

    // A command-line path that cannot be opened (missing, or a folder such
    // as "pixmara /tmp") is reported and the program keeps running.
    void commandLineFileThatCannotBeOpenedKeepsRunning() {
        QTemporaryDir dir;
        const std::pair<QString, QString> cases[] = {{dir.filePath("missing.png"), "no such file"},
                                                     {dir.path(), "not a regular file"}};
        for (const auto& [path, reason] : cases) {
            QString shown;
            // The handler is registered before startPixmara because the error box appears during
            // start-up.
            test::whenModalShown([&](QWidget* modal) {
                auto* box = qobject_cast<QMessageBox*>(modal);
                QVERIFY(box);
                shown = box->windowTitle() + ": " + box->text();
                box->button(QMessageBox::Ok)->click();
            });
            // An empty callback shows no welcome dialog.
            MainWindow* window = startPixmara({"pixmara", path.toStdString()}, {});
            QCOMPARE(shown, "File Opening Error: Could not open file '" + path + "': " + reason);
            QVERIFY(window->isVisible());
            QCOMPARE(window->mdiArea()->subWindowList().size(), 0);
            QVERIFY(window->close());
        }
    }

    // "Duplicate Image" (Ctrl+Space) in the Edit menu opens a copy of the
    // picture being edited; without a document it is not offered.
    void duplicateImageCopiesThePictureBeingEdited() {
        MainWindow* window = startPixmara({"pixmara"}, {});
        QAction* duplicate = window->commands().find(33623);
        QVERIFY(duplicate);
        QCOMPARE(duplicate->text(), QString("Duplicate Image"));
        QCOMPARE(duplicate->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Space));
        QMenu* edit = nullptr;
        for (QAction* menu : window->menuBar()->actions())
            if (menu->text() == "&Edit") edit = menu->menu();
        QVERIFY(edit);
        QVERIFY(edit->actions().contains(duplicate));
        // The command is in the Edit menu but hidden until a document exists.
        QVERIFY(!duplicate->isVisible());

        auto doc = std::make_unique<CAnimDoc>();
        AnimFrame* frame = doc->CreateFrames(1);
        // The image is built with 8 bits per pixel, while the frame's depth is set to 4 below. The
        // copy must keep both, along with pixel index 9 and its palette entry.
        QVERIFY(frame->image.Create(8, 5, 3));
        frame->image.Row(1)[2] = 9;
        frame->image.SetPaletteEntry(9, makeColour(1, 2, 3));
        frame->depth = 4, frame->width = 5, frame->height = 3;
        window->addDocument(std::move(doc));
        QVERIFY(duplicate->isVisible());
        duplicate->trigger();
        // The copy opens as a second document in its own sub-window.
        QCOMPARE(window->documents().size(), size_t(2));
        const AnimFrame& copy = *window->documents().back()->frames.at(0);
        QCOMPARE(copy.depth, uint8_t(4));
        QCOMPARE(copy.image.Width(), 5);
        QCOMPARE(copy.image.GetBitCount(), 8);
        QCOMPARE(int(copy.image.Row(1)[2]), 9);
        QCOMPARE(copy.image.GetPaletteEntry(9), makeColour(1, 2, 3));
        QCOMPARE(window->mdiArea()->subWindowList().size(), 2);
    }
};

QTEST_MAIN(StartupTest)
#include "StartupTest.moc"
