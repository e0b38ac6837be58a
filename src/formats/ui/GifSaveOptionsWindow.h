#pragma once
// The "GIF Save Options" window: loops, disposal method and the optimal
// compression of an animated GIF.

#include <QDialog>

#include "formats/GifSaveOptions.h"

class QButtonGroup;
class QCheckBox;
class QLineEdit;

namespace pixmara::ui {

class QtPrompter;

class GifSaveOptionsWindow : public QDialog {
    Q_OBJECT
public:
    GifSaveOptionsWindow(GifSaveOptionsDialog& values, QWidget* parent = nullptr);
    void accept() override;

private:
    GifSaveOptionsDialog& values_;
    QCheckBox* forever_;
    QLineEdit* loops_;
    QButtonGroup* disposal_;
    QCheckBox* optimal_;
};

void registerGifSaveOptionsWindow(QtPrompter& prompter);

}  // namespace pixmara::ui
