/*
 * Qt windows for the browser's two small dialogs, plus their registration with the prompter by
 * dialog type. Each window edits one text field and writes it back to the dialog struct only when
 * accepted, leaving the struct untouched on Cancel.
 */
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

#include "batch/ui/BrowserWindows.h"
#include "platform/qt/QtPrompter.h"

namespace pixmara::ui {

bool runFileOperationWindow(FileOperationDialog& dialog, QWidget* parent) {
    QDialog window(parent);
    window.setObjectName("FileOperationWindow");
    window.setWindowTitle(FileOperationDialog::kTitle);
    auto* layout = new QVBoxLayout(&window);
    auto* label = new QLabel(QString::fromStdString(dialog.label), &window);
    label->setObjectName("label1191");
    auto* edit = new QLineEdit(QString::fromStdString(dialog.name), &window);
    edit->setObjectName("name1190");
    // The proposed name is selected, so typing replaces it.
    edit->selectAll();
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &window);
    layout->addWidget(label);
    layout->addWidget(edit);
    layout->addWidget(box);
    QObject::connect(box, &QDialogButtonBox::accepted, &window, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, &window, &QDialog::reject);
    window.resize(360, window.sizeHint().height());
    if (window.exec() != QDialog::Accepted) return false;
    dialog.name = edit->text().toStdString();
    return true;
}

bool runSearchWindow(SearchDialog& dialog, QWidget* parent) {
    QDialog window(parent);
    window.setObjectName("SearchWindow");
    window.setWindowTitle(SearchDialog::kTitle);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(SearchDialog::kLabel, &window));
    auto* edit = new QLineEdit(QString::fromStdString(dialog.text), &window);
    edit->setObjectName("name1190");
    auto* list = new QListWidget(&window);
    list->setObjectName("names1201");
    for (const std::string& name : dialog.names) list->addItem(QString::fromStdString(name));
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &window);
    layout->addWidget(edit);
    layout->addWidget(list);
    layout->addWidget(box);
    // Choosing a list entry copies it into the field. The result is the field's text, which can
    // also be typed freely and need not be in the list.
    QObject::connect(list, &QListWidget::currentTextChanged, edit, &QLineEdit::setText);
    // A double click accepts with the entry just copied into the field.
    QObject::connect(list, &QListWidget::itemDoubleClicked, &window, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::accepted, &window, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, &window, &QDialog::reject);
    window.resize(320, 380);
    if (window.exec() != QDialog::Accepted) return false;
    dialog.text = edit->text().toStdString();
    return true;
}

// After this, running either dialog type through the prompter opens the matching window over the
// given parent.
void registerBrowserWindows(QtPrompter& prompter) {
    prompter.registerDialog<FileOperationDialog>(
        [](QWidget* parent, FileOperationDialog& d) { return runFileOperationWindow(d, parent); });
    prompter.registerDialog<SearchDialog>([](QWidget* parent, SearchDialog& d) { return runSearchWindow(d, parent); });
}

}  // namespace pixmara::ui
