/*
 * Shows the batch file list as a modal Qt dialog over a working copy of the dialog values. Add,
 * Remove and Remove All call the dialog's own callbacks on that copy and then rebuild the list
 * from its paths. OK first consults the optional accept callback, and the paths are copied back to
 * the caller only after the window is accepted.
 */
#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "batch/ui/BatchWindows.h"
#include "platform/FileIO.h"

namespace pixmara::ui {

namespace {

// One row: the file name, then (scrolled out of sight) its folder.
QString rowText(const std::string& path) {
    // Ninety spaces push the folder past the visible width, so each row shows the file name.
    return QString::fromStdString(platform::fileNameOf(path) + std::string(90, ' ') + platform::folderOf(path));
}

}  // namespace

bool runBatchFileListWindow(BatchFileListDialog& dialog, QWidget* parent) {
    BatchFileListDialog working = dialog;
    QDialog window(parent);
    window.setObjectName("BatchFileListWindow");
    window.setWindowTitle(dialog.title());
    auto* layout = new QVBoxLayout(&window);
    auto* group = new QGroupBox("Selected Files", &window);
    auto* groupLayout = new QVBoxLayout(group);
    auto* list = new QListWidget(group);
    list->setObjectName("files1203");
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    groupLayout->addWidget(list);
    layout->addWidget(group);
    auto* buttons = new QHBoxLayout;
    auto* add = new QPushButton("&Add", &window);
    add->setObjectName("add1055");
    auto* remove = new QPushButton("&Remove", &window);
    remove->setObjectName("remove1066");
    auto* removeAll = new QPushButton("Re&move All", &window);
    removeAll->setObjectName("removeAll1076");
    for (auto* b : {add, remove, removeAll}) buttons->addWidget(b);
    layout->addLayout(buttons);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &window);
    layout->addWidget(box);

    auto refill = [&] {
        list->clear();
        for (const std::string& path : working.paths) list->addItem(rowText(path));
    };
    refill();
    // The add callback is optional; the list is rebuilt either way.
    QObject::connect(add, &QPushButton::clicked, &window, [&] {
        if (working.add) working.add(working);
        refill();
    });
    QObject::connect(remove, &QPushButton::clicked, &window, [&] {
        std::vector<int> rows;
        // Row indices are passed in the order the selection reports them, which need not be
        // ascending.
        for (QListWidgetItem* item : list->selectedItems()) rows.push_back(list->row(item));
        working.remove(rows);
        refill();
    });
    QObject::connect(removeAll, &QPushButton::clicked, &window, [&] {
        working.removeAll();
        refill();
    });
    QObject::connect(box, &QDialogButtonBox::accepted, &window, [&] {
        // Without an accept callback, OK always closes the window; a callback that returns false
        // keeps the window open.
        if (!working.accept || working.accept(working)) window.accept();
    });
    QObject::connect(box, &QDialogButtonBox::rejected, &window, &QDialog::reject);
    window.resize(420, 320);
    if (window.exec() != QDialog::Accepted) return false;
    // Only the paths return; any other change the callbacks made to the working copy is dropped.
    dialog.paths = working.paths;
    return true;
}

}  // namespace pixmara::ui
