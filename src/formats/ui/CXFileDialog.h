#pragma once
// The extended file dialog: the toolkit's own (non-native) file dialog with
// a "Recent folders:" drop-down under its file-name field, so the user can
// jump back to a folder used before. The list is the FolderHistory kept in
// the settings store and shared by every file dialog.

#include <QFileDialog>
#include <string>
#include <vector>

#include "settings/SettingsStore.h"
#include "formats/FileDialogRequest.h"
#include "formats/FolderHistory.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace pixmara::ui {

class QtPrompter;

class CXFileDialog : public QFileDialog {
    Q_OBJECT
public:
    CXFileDialog(const FileDialogRequest& request, SettingsStore& store, QWidget* parent = nullptr);

    QComboBox* recentFolders() const { return recent_; }
    QLineEdit* fileNameField() const { return fileName_; }
    // The chosen files as full paths (valid after the dialog was accepted).
    std::vector<std::string> chosenPaths() const;

protected:
    // Accepting a file records its folder in the history before closing.
    void done(int result) override;

private:
    void placeRecentFolders();
    void sizeColumnsToContents();
    void fillRecentFolders();
    void chooseRecentFolder(int index);

    SettingsStore& store_;
    FolderHistory history_;
    QLabel* recentLabel_ = nullptr;
    QComboBox* recent_ = nullptr;
    QLineEdit* fileName_ = nullptr;
};

// Shows the dialog for the request; fills request.paths and returns true
// when the user chose a file.
bool runFileDialog(QWidget* parent, FileDialogRequest& request, SettingsStore& store);

// Registers the dialog with the prompter for FileDialogRequest; the history
// lives in `store` (the program's settings unless a test gives another).
void registerFileDialog(QtPrompter& prompter, SettingsStore& store = programSettings());

}  // namespace pixmara::ui
