#pragma once
// An up-down pair of arrow buttons bound to a number edit: each click adds
// or takes one from the edit's number, kept within the pair's range. The
// edit keeps the text as typed; the pair only steps it.

#include <QLineEdit>
#include <QWidget>

namespace pixmara::ui {

class UpDownButtons : public QWidget {
    Q_OBJECT
public:
    UpDownButtons(QLineEdit* buddy, int low, int high, QWidget* parent = nullptr);

    void setRange(int low, int high);
    int low() const { return low_; }
    int high() const { return high_; }
    // One step up (+1) or down (-1), as the arrow buttons do.
    void step(int delta);

private:
    QLineEdit* buddy_;
    int low_, high_;
};

// A number edit with at most `maxLength` digits and its up-down pair, laid
// out side by side; the edit is named "edit<editId>", the pair "spin<spinId>".
struct NumberField {
    QWidget* row = nullptr;
    QLineEdit* edit = nullptr;
    UpDownButtons* spin = nullptr;
};
NumberField makeNumberField(int editId, int spinId, int maxLength, int low, int high, const QString& text,
                            QWidget* parent);

}  // namespace pixmara::ui
