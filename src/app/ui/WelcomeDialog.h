#pragma once
// "Welcome To Pixmara", shown once on the first start. The first press of
// "Continue" swaps the texts for a second picture; the second closes it.

#include <QDialog>

class QLabel;
class QPushButton;
class QWidget;

namespace pixmara::ui {

class WelcomeDialog : public QDialog {
    Q_OBJECT
public:
    explicit WelcomeDialog(QWidget* parent = nullptr);

private:
    void onContinue();
    QWidget* firstPage_;
    QLabel* secondPicture_;
    QPushButton* continue_;
    int presses_ = 0;
};

}  // namespace pixmara::ui
