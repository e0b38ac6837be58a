#include "formats/ui/CXFileDialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTreeView>

#include "settings/SettingsStore.h"
#include "platform/FileIO.h"
#include "platform/qt/QtPrompter.h"

namespace pixmara::ui {

namespace {
QString qs(const std::string& text) { return QString::fromStdString(text); }
}  // namespace

CXFileDialog::CXFileDialog(const FileDialogRequest& request, SettingsStore& store, QWidget* parent)
    : QFileDialog(parent), store_(store) {
    // The recent-folders list has to sit inside the dialog, which only the
    // toolkit's own dialog allows.
    setOption(QFileDialog::DontUseNativeDialog, true);
    setObjectName("CXFileDialog");
    setWindowTitle(qs(request.title));

    const bool saving = request.mode == FileDialogRequest::Mode::Save;
    setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    if (saving) setFileMode(QFileDialog::AnyFile);
    else setFileMode(request.allowMultiple ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    setOption(QFileDialog::DontConfirmOverwrite, !(saving && request.confirmOverwrite));

    QStringList filters;
    for (const auto& f : nameFiltersOf(request.filter)) filters << qs(f);
    if (!filters.isEmpty()) setNameFilters(filters);

    // The starting folder when it is set and exists, else the folder of the
    // proposed name; the file-name field gets the proposed name alone.
    const std::string proposedFolder = platform::folderOf(request.proposedName);
    if (!request.startFolder.empty() && platform::folderExists(request.startFolder))
        setDirectory(qs(request.startFolder));
    else if (!proposedFolder.empty() && platform::folderExists(proposedFolder))
        setDirectory(qs(proposedFolder));

    placeRecentFolders();
    sizeColumnsToContents();
    const std::string proposedName = platform::fileNameOf(request.proposedName);
    if (!proposedName.empty()) {
        if (fileName_) fileName_->setText(qs(proposedName));
        else selectFile(qs(proposedName));
    }

    history_ = FolderHistory::read(store_);
    fillRecentFolders();
    connect(recent_, &QComboBox::activated, this, &CXFileDialog::chooseRecentFolder);
}

void CXFileDialog::sizeColumnsToContents() {
    // The detail view's size, type and date columns take the width their
    // texts need; the name column gets the rest.
    auto* tree = findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!tree) return;
    QHeaderView* header = tree->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int column = 1; column < header->count(); ++column)
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
}

void CXFileDialog::placeRecentFolders() {
    fileName_ = findChild<QLineEdit*>("fileNameEdit");
    recentLabel_ = new QLabel(tr("Recent &folders:"), this);
    recentLabel_->setObjectName("recentLabel1001");
    recent_ = new QComboBox(this);
    recent_->setObjectName("recentFolders1002");
    recent_->setEditable(false);
    recent_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    recent_->setMinimumContentsLength(20);
    recentLabel_->setBuddy(recent_);

    // Below the dialog's own rows, in the column of the file-name field, so
    // the left edges line up and stay so when the dialog is resized.
    auto* grid = qobject_cast<QGridLayout*>(layout());
    const int at = grid && fileName_ ? grid->indexOf(fileName_) : -1;
    if (at >= 0) {
        int row = 0, column = 0, rowSpan = 1, columnSpan = 1;
        grid->getItemPosition(at, &row, &column, &rowSpan, &columnSpan);
        const int newRow = grid->rowCount();
        if (column > 0) grid->addWidget(recentLabel_, newRow, 0, 1, column);
        grid->addWidget(recent_, newRow, column, 1, columnSpan);
    } else if (grid) {
        const int newRow = grid->rowCount();
        grid->addWidget(recentLabel_, newRow, 0);
        grid->addWidget(recent_, newRow, 1, 1, qMax(1, grid->columnCount() - 1));
    } else if (layout()) {
        layout()->addWidget(recentLabel_);
        layout()->addWidget(recent_);
    }
}

void CXFileDialog::fillRecentFolders() {
    recent_->clear();
    for (const auto& folder : history_.folders()) recent_->addItem(qs(folder));
    // The folder chosen last is selected, then the most recent one shown.
    if (const int last = history_.lastChosenIndex(); last >= 0) recent_->setCurrentIndex(last);
    const int shown = recent_->findText(qs(history_.boxText()), Qt::MatchExactly | Qt::MatchCaseSensitive);
    recent_->setCurrentIndex(shown >= 0 ? shown : (recent_->count() > 0 ? 0 : -1));
}

void CXFileDialog::chooseRecentFolder(int index) {
    const QString folder = recent_->itemText(index);
    if (folder.isEmpty() || !platform::folderExists(folder.toStdString())) return;
    // Moving to another folder must not lose the name the user typed.
    const QString typed = fileName_ ? fileName_->text() : QString();
    setDirectory(folder);
    if (fileName_) fileName_->setText(typed);
}

void CXFileDialog::done(int result) {
    if (result == QDialog::Accepted) {
        const QStringList files = selectedFiles();
        if (!files.isEmpty()) {
            history_.confirmFile(files.first().toStdString());
            fillRecentFolders();
            history_.write(store_);
        }
    }
    QFileDialog::done(result);
}

std::vector<std::string> CXFileDialog::chosenPaths() const {
    std::vector<std::string> paths;
    for (const QString& file : selectedFiles()) paths.push_back(file.toStdString());
    return paths;
}

bool runFileDialog(QWidget* parent, FileDialogRequest& request, SettingsStore& store) {
    CXFileDialog dialog(request, store, parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    request.paths = dialog.chosenPaths();
    return !request.paths.empty();
}

void registerFileDialog(QtPrompter& prompter, SettingsStore& store) {
    prompter.registerDialog<FileDialogRequest>(
        [&store](QWidget* parent, FileDialogRequest& request) { return runFileDialog(parent, request, store); });
}

}  // namespace pixmara::ui
