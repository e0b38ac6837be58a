#pragma once
// A push button drawn by the program: a picture and a caption, an optional
// coloured corner mark, a "hot" look while the mouse is over it, and a
// right click that asks the owner for the button's settings.

#include <QPixmap>
#include <QPushButton>

namespace pixmara::ui {

class CRolloverButton : public QPushButton {
    Q_OBJECT
public:
    explicit CRolloverButton(int controlId, QWidget* parent = nullptr);

    int controlId() const { return id_; }
    void setImage(const QPixmap& image);  // repaints
    void setCornerMark(const QColor& colour, bool shown);
    void setImageMargin(int left) { margin_ = left; }
    void setSpacing(int spacing) { spacing_ = spacing; }
    void setToolTips(const QString& first, const QString& second);
    bool isHot() const { return hot_; }
    int value() const { return value_; }
    // Tells the owner, stores v and repaints; returns the previous value.
    int setValue(int v);

signals:
    // The owner's cue to open the settings of this button.
    void settingsRequested(int controlId);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    int id_;
    QPixmap image_;
    QColor markColour_;
    bool markShown_ = false;
    int margin_ = 4;
    int spacing_ = 8;
    bool hot_ = false;
    int value_ = 0;
    QString secondTip_;
};

}  // namespace pixmara::ui
