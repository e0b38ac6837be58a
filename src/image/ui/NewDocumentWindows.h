#pragma once
// The windows of the New command: "Select File Type", "New Image" and
// "New Animation Sequence".

#include <QDialog>

#include "image/NewDocumentDialogs.h"

class QButtonGroup;
class QLineEdit;

namespace pixmara::ui {

class QtPrompter;

class NewImageWindow : public QDialog {
    Q_OBJECT
public:
    NewImageWindow(NewImageDialog& values, QWidget* parent);
    void accept() override;

private:
    void updateSizeFields();
    NewImageDialog& values_;
    QButtonGroup* sizes_;
    QButtonGroup* colours_;
    QLineEdit* width_;
    QLineEdit* height_;
};

class NewAnimationWindow : public QDialog {
    Q_OBJECT
public:
    NewAnimationWindow(NewAnimationDialog& values, QWidget* parent);
    void accept() override;

private:
    NewAnimationDialog& values_;
    QLineEdit* frames_;
};

class SelectFileTypeWindow : public QDialog {
    Q_OBJECT
public:
    SelectFileTypeWindow(SelectFileTypeDialog& values, QWidget* parent);
};

// Registers the three windows with the prompter.
void registerNewDocumentWindows(QtPrompter& prompter);

}  // namespace pixmara::ui
