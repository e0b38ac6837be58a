#pragma once
// The frame range window: current frame only, a range of frames or all
// frames, with the title the caller chose. The frame fields are kept within
// 1 ... frame count while the user types.

#include <QDialog>

#include "view/shapes/FrameRangeDialog.h"

class QButtonGroup;
class QLabel;
class QLineEdit;

namespace pixmara::ui {

class QtPrompter;
struct NumberField;
class UpDownButtons;

class FrameRangeWindow : public QDialog {
    Q_OBJECT
public:
    FrameRangeWindow(FrameRangeDialog& values, QWidget* parent = nullptr);
    void accept() override;

private:
    void updateFields();
    void limit(QLineEdit* edit);

    FrameRangeDialog& values_;
    QButtonGroup* modes_;
    QLineEdit* first_;
    QLineEdit* last_;
    UpDownButtons* firstSpin_;
    UpDownButtons* lastSpin_;
    QLabel* to_;
};

void registerFrameRangeDialog(QtPrompter& prompter);

}  // namespace pixmara::ui
