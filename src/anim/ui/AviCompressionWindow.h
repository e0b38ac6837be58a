#pragma once
// "Choose AVI Compression": the codecs this build can write into an AVI,
// "Full Frames (no compression)" first, and the quality of the lossy ones.

#include <QDialog>

#include "anim/AviSave.h"

class QListWidget;
class QSlider;
class QSpinBox;

namespace pixmara::ui {

class QtPrompter;

class AviCompressionWindow : public QDialog {
    Q_OBJECT
public:
    AviCompressionWindow(AviCompressionDialog& values, QWidget* parent = nullptr);
    void accept() override;

private:
    void choiceChanged();

    AviCompressionDialog& values_;
    QListWidget* codecs_;
    QSlider* slider_;
    QSpinBox* quality_;
};

void registerAviCompressionWindow(QtPrompter& prompter);

}  // namespace pixmara::ui
