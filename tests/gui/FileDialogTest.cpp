// The extended file dialog: its recent-folders list read from and written
// to the settings store, and moving between folders from the list.
#include <QAbstractButton>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

#include "settings/SettingsStore.h"
#include "formats/FileDialogRequest.h"
#include "formats/ui/CXFileDialog.h"
#include "gui/support/ModalDriver.h"
#include "platform/qt/QtPrompter.h"

using namespace pixmara;
using namespace pixmara::ui;

namespace {

// Settings section that holds the recent-folder list as Folder0, Folder1 and so on, plus a
// "Folder" key that the tests expect to hold the folder last confirmed.
const char* kSection = "FolderHistory";

std::string entry(SettingsStore& store, const std::string& name) { return store.getString(kSection, name, "<none>"); }

// Copies the item texts in index order, so a whole list can be checked with one QCOMPARE.
QStringList comboItems(QComboBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
    return items;
}

// Presses the dialog's Open or Save button.
void pressOk(QFileDialog* dialog) {
    // Finds the button box by the object name QFileDialog gives it, and finds the button by its
    // accept role rather than its text, so the same helper serves Open and Save dialogs.
    auto* box = dialog->findChild<QDialogButtonBox*>("buttonBox");
    QVERIFY(box);
    for (QAbstractButton* button : box->buttons()) {
        if (box->buttonRole(button) == QDialogButtonBox::AcceptRole) {
            // A disabled accept button, for example one with an empty name field, fails the test
            // instead of being clicked without effect.
            QVERIFY(button->isEnabled());
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
    }
    QFAIL("no accept button");
}

void touch(const QString& path) {
    // Opening the file for writing creates an empty file, which is enough for an Open dialog to
    // accept the name; QVERIFY fails the running test if the file cannot be created.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

}  // namespace

class FileDialogTest : public QObject {
    Q_OBJECT
    QTemporaryDir root_;
    // Three folders created once in initTestCase and shared by every test; each test builds its
    // own SettingsStore so that it starts from a history it sets itself.
    std::string a_, b_, c_;

    std::string makeFolder(const char* name) {
        QDir(root_.path()).mkpath(name);
        // Builds the path as root + "/" + name, the same form the tests compare against chosen
        // paths such as c_ + "/new.png".
        return (root_.path() + "/" + name).toStdString();
    }
    void storeHistory(SettingsStore& store, const std::vector<std::string>& folders) {
        // Writes the folders in the given order, so index 0 becomes Folder0, which is the top of
        // the list.
        for (size_t i = 0; i < folders.size(); ++i) store.putString(kSection, "Folder" + std::to_string(i), folders[i]);
    }
    static FileDialogRequest saveRequest(const std::string& start) {
        FileDialogRequest request;
        request.mode = FileDialogRequest::Mode::Save;
        request.title = "Save";
        // Filters are description and pattern pairs, each part separated from the next and ended
        // by "|".
        request.filter = "PNG Files (*.png)|*.png|All Files (*.*)|*.*|";
        request.startFolder = start;
        return request;
    }

private slots:
    void initTestCase() {
        QVERIFY(root_.isValid());
        a_ = makeFolder("a");
        b_ = makeFolder("b");
        c_ = makeFolder("c");
    }

    // History a, b, c with start folder c: the list keeps its stored order and selects index 0
    // rather than the start folder; confirming a file in c gives c, a, b, so c is moved up, not
    // duplicated, and the list stays three long.
    void confirmedFilesFolderMovesToTheTop() {
        SettingsStore store;
        storeHistory(store, {a_, b_, c_});
        CXFileDialog dialog(saveRequest(c_), store);
        dialog.show();
        QCOMPARE(comboItems(dialog.recentFolders()), (QStringList{QString::fromStdString(a_),
                                                                  QString::fromStdString(b_),
                                                                  QString::fromStdString(c_)}));
        QCOMPARE(dialog.recentFolders()->currentIndex(), 0);
        QVERIFY(!dialog.recentFolders()->isEditable());

        QTest::keyClicks(dialog.fileNameField(), "new.png");
        pressOk(&dialog);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.chosenPaths(), std::vector<std::string>{c_ + "/new.png"});
        QCOMPARE(entry(store, "Folder0"), c_);
        QCOMPARE(entry(store, "Folder1"), a_);
        QCOMPARE(entry(store, "Folder2"), b_);
        QCOMPARE(entry(store, "Folder3"), std::string("<none>"));
        // The plain "Folder" key also receives the confirmed folder, and the combo shows that
        // folder afterwards.
        QCOMPARE(entry(store, "Folder"), c_);
        QCOMPARE(dialog.recentFolders()->currentText(), QString::fromStdString(c_));
    }

    void deletedFolderIsGoneAfterTheNextConfirmation() {
        // The folder "gone" is stored at the top and then removed from disk, so the dialog has to
        // filter the stored list when it opens.
        const std::string gone = makeFolder("gone");
        touch(QString::fromStdString(a_) + "/picture.png");
        SettingsStore store;
        storeHistory(store, {gone, b_, a_});
        QVERIFY(QDir().rmdir(QString::fromStdString(gone)));

        FileDialogRequest request;
        request.title = "Open";
        request.filter = "All Files (*.*)|*.*|PNG Files (*.png)|*.png|";
        request.startFolder = a_;
        CXFileDialog dialog(request, store);
        dialog.show();
        // Only folders that still exist are offered: b, then a.
        QCOMPARE(comboItems(dialog.recentFolders()),
                 (QStringList{QString::fromStdString(b_), QString::fromStdString(a_)}));
        // Nothing is written before a file is confirmed.
        QCOMPARE(entry(store, "Folder0"), gone);

        QTest::keyClicks(dialog.fileNameField(), "picture.png");
        pressOk(&dialog);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // Confirming in a puts a on top, keeps b, and drops the missing folder, so the list
        // shrinks to two entries and Folder2 is absent.
        QCOMPARE(entry(store, "Folder0"), a_);
        QCOMPARE(entry(store, "Folder1"), b_);
        QCOMPARE(entry(store, "Folder2"), std::string("<none>"));
    }

    // Choosing a list entry with the keyboard changes the dialog's folder but keeps the typed
    // name, so the confirmed path becomes b + "/keep.bmp".
    void choosingAnEntryKeepsTheTypedName() {
        SettingsStore store;
        storeHistory(store, {a_, b_});
        CXFileDialog dialog(saveRequest(a_), store);
        dialog.show();
        // Keyboard events need the window to be mapped, so the test waits for exposure before
        // typing.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTest::keyClicks(dialog.fileNameField(), "keep.bmp");

        QComboBox* recent = dialog.recentFolders();
        recent->setFocus();
        QTest::keyClick(recent, Qt::Key_Down);  // chooses the second entry
        QCOMPARE(recent->currentText(), QString::fromStdString(b_));
        QCOMPARE(dialog.directory().absolutePath(), QString::fromStdString(b_));
        QCOMPARE(dialog.fileNameField()->text(), QString("keep.bmp"));

        pressOk(&dialog);
        QCOMPARE(dialog.chosenPaths(), std::vector<std::string>{b_ + "/keep.bmp"});
        // The folder picked from the list, not the start folder a, becomes the top entry.
        QCOMPARE(entry(store, "Folder0"), b_);
        QCOMPARE(entry(store, "Folder1"), a_);
    }

    void listSitsUnderTheFileNameFieldAlignedLeft() {
        SettingsStore store;
        storeHistory(store, {a_});
        CXFileDialog dialog(saveRequest(a_), store);
        dialog.resize(700, 500);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Placement is checked at two sizes, so the layout has to hold after a resize and not only
        // at first show.
        for (const QSize size : {QSize(700, 500), QSize(900, 640)}) {
            dialog.resize(size);
            // Lets the resize and the layout pass run before any geometry is read.
            QCoreApplication::processEvents();
            // Both rectangles are mapped into dialog coordinates because the field and the list
            // can sit under different parent widgets.
            const QRect field(dialog.fileNameField()->mapTo(&dialog, QPoint(0, 0)), dialog.fileNameField()->size());
            const QRect list(dialog.recentFolders()->mapTo(&dialog, QPoint(0, 0)), dialog.recentFolders()->size());
            QCOMPARE(list.left(), field.left());
            QVERIFY(list.top() > field.bottom());
        }
        auto* label = dialog.findChild<QLabel*>("recentLabel1001");
        // The "&" gives the label an Alt+F mnemonic, and the buddy sends that shortcut to the
        // list.
        QCOMPARE(label->text(), QString("Recent &folders:"));
        QCOMPARE(label->buddy(), static_cast<QWidget*>(dialog.recentFolders()));
    }

    // Goes through registerFileDialog and QtPrompter instead of building the dialog directly; the
    // whenModalShown handler runs while prompter.run is blocked in the modal dialog.
    void firstUseThroughThePrompterWithSeveralFiles() {
        touch(QString::fromStdString(b_) + "/one.gif");
        touch(QString::fromStdString(b_) + "/two.gif");
        SettingsStore store;
        QtPrompter prompter;
        registerFileDialog(prompter, store);

        FileDialogRequest request;
        request.title = "Open";
        request.allowMultiple = true;
        request.startFolder = b_;
        request.filter =
            "All Files (*.*)|*.*|JPEG (*.jpg, *.jpeg)|*.jpg; *.jpeg|TIF Files (*.tif, *.tiff)|*.tif; *.tiff|";
        test::whenModalShown([](QWidget* modal) {
            auto* dialog = qobject_cast<CXFileDialog*>(modal);
            QVERIFY(dialog);
            QCOMPARE(dialog->windowTitle(), QString("Open"));
            // A fresh store has no history, so the list starts empty.
            QCOMPARE(dialog->recentFolders()->count(), 0);
            // The test expects "desc|patterns|" filters to become Qt name filters: "*.*" turns
            // into "*", and patterns separated by commas or semicolons end up separated by spaces.
            QCOMPARE(dialog->nameFilters(),
                     (QStringList{"All Files (*)", "JPEG (*.jpg *.jpeg)", "TIF Files (*.tif *.tiff)"}));
            // Quoted names separated by spaces select several files, which come back in
            // request.paths in the order they were typed.
            dialog->fileNameField()->setText("\"one.gif\" \"two.gif\"");
            pressOk(dialog);
        });
        QVERIFY(prompter.run(request));
        QCOMPARE(request.paths, (std::vector<std::string>{b_ + "/one.gif", b_ + "/two.gif"}));
        QCOMPARE(request.chosenFolder(), b_);
        QCOMPARE(entry(store, "Folder0"), b_);
        QCOMPARE(entry(store, "Folder"), b_);

        // Cancel leaves the history alone.
        FileDialogRequest other = saveRequest(c_);
        test::whenModalShown([](QWidget* modal) {
            // Uses only the base QFileDialog and its "fileNameEdit" child, so this handler does
            // not depend on CXFileDialog's own accessors.
            qobject_cast<QFileDialog*>(modal)->findChild<QLineEdit*>("fileNameEdit")->setText("x.png");
            qobject_cast<QFileDialog*>(modal)->reject();
        });
        QVERIFY(!prompter.run(other));
        QVERIFY(other.paths.empty());
        QCOMPARE(entry(store, "Folder0"), b_);
        QCOMPARE(entry(store, "Folder1"), std::string("<none>"));
    }

    // With no start folder, the folder part of proposedName becomes the dialog's directory and
    // only the file part goes into the name field.
    void proposedNameAndStartFolder() {
        SettingsStore store;
        FileDialogRequest request = saveRequest("");
        request.proposedName = c_ + "/picture.png";
        CXFileDialog dialog(request, store);
        QCOMPARE(dialog.directory().absolutePath(), QString::fromStdString(c_));
        QCOMPARE(dialog.fileNameField()->text(), QString("picture.png"));

        request.startFolder = a_;  // a set starting folder wins over the name's folder
        CXFileDialog second(request, store);
        QCOMPARE(second.directory().absolutePath(), QString::fromStdString(a_));
        QCOMPARE(second.fileNameField()->text(), QString("picture.png"));
    }
};

QTEST_MAIN(FileDialogTest)
#include "FileDialogTest.moc"
