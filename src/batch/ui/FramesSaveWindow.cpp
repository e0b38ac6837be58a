/*
 * Qt windows for frame-by-frame saving and for the overwrite question, plus their registration
 * with the prompter. FramesSaveWindow edits a working copy of the dialog values. Typing a path
 * rereads the folder listing. Changing the folder, the new-sequence switch, the base name or the
 * start number rebuilds the frame list from the dialog's entries and reselects them all. On OK the
 * list's selection is read back and at least one frame must be chosen; only then does
 * runFramesSaveWindow copy the whole working copy back to the caller.
 */
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "batch/ui/BatchWindows.h"
#include "platform/qt/QtPrompter.h"

namespace pixmara::ui {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

class FramesSaveWindow : public QDialog {
public:
    // d_ refers to the working copy from runFramesSaveWindow; the widgets are children of the
    // window, which deletes them.
    FramesSaveWindow(FramesSaveDialog& values, QWidget* parent) : QDialog(parent), d_(values) {
        setObjectName("FramesSaveWindow");
        setWindowTitle(FramesSaveDialog::kName);
        auto* layout = new QGridLayout(this);
        layout->addWidget(new QLabel("Save Path:", this), 0, 0);
        path_ = new QLineEdit(qs(d_.savePath), this);
        path_->setObjectName("savePath1190");
        path_->setMaxLength(FramesSaveDialog::kPathLength);
        layout->addWidget(path_, 0, 1, 1, 3);
        auto* browse = new QPushButton("...", this);
        browse->setObjectName("browse1068");
        layout->addWidget(browse, 0, 4);
        layout->addWidget(new QLabel("Current image files in this directory...", this), 1, 0, 1, 5);
        files_ = new QListWidget(this);
        files_->setObjectName("folderFiles1201");
        layout->addWidget(files_, 2, 0, 1, 5);
        newNames_ = new QCheckBox("Save images as new sequence", this);
        newNames_->setObjectName("newSequence1209");
        newNames_->setChecked(d_.newNames);
        layout->addWidget(newNames_, 3, 0, 1, 2);
        asLabel_ = new QLabel("As:", this);
        base_ = new QLineEdit(qs(d_.baseName), this);
        base_->setObjectName("baseName1193");
        base_->setMaxLength(FramesSaveDialog::kBaseLength);
        startLabel_ = new QLabel("Start at:", this);
        start_ = new QLineEdit(qs(d_.startNumber), this);
        start_->setObjectName("startAt1717");
        start_->setMaxLength(FramesSaveDialog::kStartLength);
        // Start at accepts digits only, or nothing.
        start_->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), start_));
        layout->addWidget(asLabel_, 4, 0);
        layout->addWidget(base_, 4, 1);
        layout->addWidget(startLabel_, 4, 2);
        layout->addWidget(start_, 4, 3);
        layout->addWidget(new QLabel("Select images to save...", this), 5, 0, 1, 5);
        frames_ = new QListWidget(this);
        frames_->setObjectName("frames1202");
        frames_->setSelectionMode(QAbstractItemView::MultiSelection);
        frames_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        layout->addWidget(frames_, 6, 0, 1, 5);
        auto* all = new QPushButton("Select &All", this);
        all->setObjectName("selectAll1056");
        auto* none = new QPushButton("&Deselect All", this);
        none->setObjectName("deselectAll1061");
        layout->addWidget(all, 7, 0);
        layout->addWidget(none, 7, 1);
        auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
        layout->addWidget(box, 8, 0, 1, 5);

        fillFiles();
        fillFrames();
        // Typing a path refreshes only the folder listing; the frame list is left as it is.
        connect(path_, &QLineEdit::textEdited, this, [this](const QString& t) {
            d_.savePath = t.toStdString();
            fillFiles();
        });
        connect(browse, &QPushButton::clicked, this, [this] {
            // An empty result from the folder chooser leaves everything as it was.
            const QString folder = QFileDialog::getExistingDirectory(this, "Select a folder to view...", qs(d_.savePath));
            if (folder.isEmpty()) return;
            d_.savePath = folder.toStdString();
            path_->setText(folder);
            fillFiles();
            fillFrames();
        });
        connect(newNames_, &QCheckBox::toggled, this, [this](bool on) {
            d_.newNames = on;
            fillFrames();
        });
        connect(base_, &QLineEdit::textEdited, this, [this](const QString& t) {
            d_.baseName = t.toStdString();
            fillFrames();
        });
        connect(start_, &QLineEdit::textEdited, this, [this](const QString& t) {
            d_.startNumber = t.toStdString();
            fillFrames();
        });
        connect(all, &QPushButton::clicked, frames_, &QListWidget::selectAll);
        connect(none, &QPushButton::clicked, frames_, &QListWidget::clearSelection);
        connect(box, &QDialogButtonBox::accepted, this, [this] {
            readSelection();
            // readSelection runs first so that anySelected sees the list's current selection. With
            // nothing selected, the window stays open after the message.
            if (!d_.anySelected()) {
                QMessageBox::information(this, "Nothing To Save", "Please select images to save.");
                return;
            }
            accept();
        });
        connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
        resize(460, 480);
    }

private:
    void fillFiles() {
        // The wait cursor covers the folder read, and each set is paired with its restore.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        d_.refreshFolderFiles();
        files_->clear();
        for (const std::string& name : d_.folderFiles) files_->addItem(qs(name));
        QApplication::restoreOverrideCursor();
    }
    // Refilled whenever the names change; every entry selected again.
    void fillFrames() {
        frames_->clear();
        for (const std::string& entry : d_.entries()) frames_->addItem(qs(entry));
        frames_->selectAll();
        // The base name and start fields are enabled or disabled after each refill, following the
        // dialog's rule for when they apply.
        for (QWidget* w : {static_cast<QWidget*>(asLabel_), static_cast<QWidget*>(base_),
                           static_cast<QWidget*>(startLabel_), static_cast<QWidget*>(start_)})
            w->setEnabled(d_.sequenceFieldsEnabled());
    }
    void readSelection() {
        // The flags are reset to one per source name. List rows beyond that count are ignored, and
        // names beyond the list's rows stay unselected.
        d_.selected.assign(d_.sourceNames.size(), false);
        for (int i = 0; i < frames_->count() && i < int(d_.selected.size()); ++i)
            d_.selected[size_t(i)] = frames_->item(i)->isSelected();
    }

    FramesSaveDialog& d_;
    QLineEdit* path_;
    QListWidget* files_;
    QCheckBox* newNames_;
    QLabel* asLabel_;
    QLineEdit* base_;
    QLabel* startLabel_;
    QLineEdit* start_;
    QListWidget* frames_;
};

}  // namespace

bool runFramesSaveWindow(FramesSaveDialog& dialog, QWidget* parent) {
    FramesSaveDialog working = dialog;
    FramesSaveWindow window(working, parent);
    if (window.exec() != QDialog::Accepted) return false;
    // The whole working copy returns, including the folder listing and the selection.
    dialog = working;
    return true;
}

bool runFileExistsWindow(FileExistsDialog& dialog, QWidget* parent) {
    QMessageBox box(QMessageBox::Question, "File Already Exists", qs(dialog.text()), QMessageBox::NoButton, parent);
    box.setObjectName("FileExistsWindow");
    // Cancel is the only button with the reject role, and it is last, so made.back() below is the
    // escape button.
    const std::pair<const char*, FileExistsDialog::Choice> buttons[] = {
        {"Yes", FileExistsDialog::Yes},       {"Yes to All", FileExistsDialog::YesToAll},
        {"No", FileExistsDialog::No},         {"No To All", FileExistsDialog::NoToAll},
        {"Cancel", FileExistsDialog::Cancel}};
    std::vector<std::pair<QAbstractButton*, FileExistsDialog::Choice>> made;
    for (const auto& [text, choice] : buttons)
        made.emplace_back(box.addButton(text, choice == FileExistsDialog::Cancel ? QMessageBox::RejectRole
                                                                                  : QMessageBox::AcceptRole),
                          choice);
    box.setEscapeButton(made.back().first);
    box.exec();
    // Closing the box without any of the five buttons counts as Cancel.
    dialog.choice = FileExistsDialog::Cancel;
    for (const auto& [button, choice] : made)
        if (box.clickedButton() == button) dialog.choice = choice;
    // Only Cancel returns false; No and No To All are answers, not a cancelled window.
    return dialog.choice != FileExistsDialog::Cancel;
}

// Each dialog type is mapped to its window, so running one of these types through the prompter
// opens it over the given parent.
void registerBatchWindows(QtPrompter& prompter) {
    prompter.registerDialog<BatchFileListDialog>(
        [](QWidget* parent, BatchFileListDialog& d) { return runBatchFileListWindow(d, parent); });
    prompter.registerDialog<FramesSaveDialog>(
        [](QWidget* parent, FramesSaveDialog& d) { return runFramesSaveWindow(d, parent); });
    prompter.registerDialog<FileExistsDialog>(
        [](QWidget* parent, FileExistsDialog& d) { return runFileExistsWindow(d, parent); });
}

}  // namespace pixmara::ui
