#pragma once
// One slider of a live adjustment dialog: the slider (positions 0 to 200,
// shown value = position - 100) and its edit box of at most 4 characters.
// A typed value outside -100..100 becomes the nearest limit and moves the
// slider; moving the slider rewrites the box.

#include <QObject>

class QGridLayout;
class QLineEdit;
class QSlider;
class QWidget;

namespace pixmara::ui {

class SliderValueRow : public QObject {
    Q_OBJECT
public:
    // Adds the label, slider and edit box as row `row` of grid.
    SliderValueRow(QGridLayout* grid, int row, const QString& label, int sliderId, int editId, QWidget* parent);

    int value() const { return value_; }
    // Sets the value without emitting valueChanged.
    void setValue(int value);

    QSlider* slider() const { return slider_; }
    QLineEdit* edit() const { return edit_; }

signals:
    // The user changed the value with the slider or the box.
    void valueChanged(int value);

private:
    void show(int value);

    QSlider* slider_;
    QLineEdit* edit_;
    int value_ = 0;
    bool updating_ = false;
};

}  // namespace pixmara::ui
