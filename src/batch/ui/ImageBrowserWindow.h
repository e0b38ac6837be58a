#pragma once
// "Browse Files" (dialog 150): the path field and folder chooser, the
// thumbnail grid with its row scroll bar, the file commands, the status
// line with the progress of thumbnails being made, "File names" and the
// grid's columns and rows, Open and Cancel. The rules live in
// ImageBrowser; thumbnails come from a ThumbnailLoader, cell by cell.

#include <QDialog>
#include <optional>
#include <string>

#include "batch/ImageBrowser.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QScrollBar;

namespace pixmara {
class SettingsStore;
}

namespace pixmara::ui {

class BrowserGridWidget;
class QtPrompter;
class ThumbnailLoader;

class ImageBrowserWindow : public QDialog {
public:
    ImageBrowserWindow(QWidget* parent, SettingsStore& settings, QtPrompter& prompter);
    ~ImageBrowserWindow() override;

    ImageBrowser& browser() { return browser_; }
    ThumbnailLoader& loader() { return *loader_; }
    BrowserGridWidget& grid() { return *grid_; }
    // Every cell on screen has its thumbnail (or its file failed to load).
    bool screenComplete() const;
    // The file Open chose.
    const std::optional<std::string>& chosenPath() const { return chosen_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void connectControls();
    // The table changed (folder, operation): everything shown again.
    void showTable();
    // The grid's cells or scroll position changed.
    void showCells();
    void requestThumbnails();
    void showStatus();
    void applyCells(QLineEdit* edit, bool columns);
    void stepCells(QLineEdit* edit, bool columns, int step);
    void chooseFolder();
    void openSelected();
    void runFileCommand(void (ImageBrowser::*command)());

    SettingsStore& settings_;
    QtPrompter& prompter_;
    QWidget* previousPrompterParent_;
    ImageBrowser browser_;
    int shownFill_ = -1;
    std::optional<std::string> chosen_;
    ThumbnailLoader* loader_ = nullptr;
    BrowserGridWidget* grid_ = nullptr;
    QLineEdit* path_ = nullptr;
    QScrollBar* scroll_ = nullptr;
    QLabel* status_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QCheckBox* names_ = nullptr;
    QLineEdit* columns_ = nullptr;
    QLineEdit* rows_ = nullptr;
};

}  // namespace pixmara::ui
