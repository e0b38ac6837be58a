#pragma once
// The "Save As" format dialog: twelve formats with what each can hold, what
// the document contains, the options, and for the chosen format what will be
// lost or why it cannot be used. Every decision comes from SaveAsRules.

#include <QDialog>

#include "formats/SaveAsDialog.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace pixmara::ui {

class QtPrompter;

class SaveAsFormatWindow : public QDialog {
    Q_OBJECT
public:
    SaveAsFormatWindow(SaveAsFormatDialog& values, QWidget* parent = nullptr);
    void accept() override;

private:
    QWidget* makeFormatGroup();
    QWidget* makeInformationGroup();
    QWidget* makeOptionsGroup();
    QWidget* makeFileFormatInformationGroup();
    // Re-applies the rules for the chosen format and the options.
    void applyRules();
    int chosenFormat() const;
    bool effectiveSaveAll() const;

    SaveAsFormatDialog& values_;
    QButtonGroup* formats_ = nullptr;
    QCheckBox* saveAll_ = nullptr;
    QCheckBox* customJpeg_ = nullptr;
    QWidget* jpegOptions_ = nullptr;
    QLineEdit* quality_ = nullptr;
    QLabel* info_ = nullptr;
    QPushButton* next_ = nullptr;
};

// Registers the window with the prompter for SaveAsFormatDialog.
void registerSaveAsFormatWindow(QtPrompter& prompter);

}  // namespace pixmara::ui
