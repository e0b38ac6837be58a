/*
 * A push button that paints all of its content itself. The style draws only the bevel, in its
 * hover look while the mouse is over the button, which enter and leave events track. On top of
 * that go the corner mark, the image at the left edge with the caption beside it (or the caption
 * centred when there is no image), and a focus frame. A right click and setValue both emit
 * settingsRequested, and a right click does not press the button.
 */
#include "platform/qt/CRolloverButton.h"

#include <QMouseEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace pixmara::ui {

CRolloverButton::CRolloverButton(int controlId, QWidget* parent) : QPushButton(parent), id_(controlId) {
    // The id names the widget: control 7 becomes "rollover7".
    setObjectName(QString("rollover%1").arg(controlId));
    setAttribute(Qt::WA_Hover);
}

void CRolloverButton::setImage(const QPixmap& image) {
    image_ = image;
    update();
}

void CRolloverButton::setCornerMark(const QColor& colour, bool shown) {
    markColour_ = colour;
    markShown_ = shown;
    update();
}

void CRolloverButton::setToolTips(const QString& first, const QString& second) {
    setToolTip(first);
    secondTip_ = second;
}

int CRolloverButton::setValue(int v) {
    emit settingsRequested(id_);
    const int previous = value_;
    value_ = v;
    update();
    return previous;
}

void CRolloverButton::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The text and icon are cleared so the style draws only the bevel; the content is drawn below.
    option.text.clear();
    option.icon = QIcon();
    if (hot_) option.state |= QStyle::State_MouseOver;
    // The style's focus look is removed because a focus frame with its own inset is drawn at the
    // end.
    option.state &= ~QStyle::State_HasFocus;
    p.drawControl(QStyle::CE_PushButtonBevel, option);

    if (markShown_) {
        // A solid triangle of 8 rows in the top-left corner, row k 8 - k long.
        p.setPen(markColour_);
        // Row k runs from x 2 to x 9 - k: the first row is 8 pixels long and the last is a single
        // pixel at (2, 9).
        for (int k = 0; k < 8; ++k) p.drawLine(2, 2 + k, 2 + 8 - k - 1, 2 + k);
    }
    const bool enabled = isEnabled();
    int textLeft = 0;
    if (!image_.isNull()) {
        const QPixmap shown =
            enabled ? image_ : style()->generatedIconPixmap(QIcon::Disabled, image_, nullptr);
        const int y = (height() - image_.height()) / 2;
        p.drawPixmap(margin_, y, shown);
        // The caption starts after the margin, the image and the spacing: a margin of 4, a
        // 16-pixel image and a spacing of 8 put it at x 28.
        textLeft = margin_ + image_.width() + spacing_;
    }
    const QRect textRect = image_.isNull() ? rect() : QRect(textLeft, 0, width() - textLeft, height());
    const int flags = Qt::TextShowMnemonic | Qt::AlignVCenter | (image_.isNull() ? Qt::AlignHCenter : Qt::AlignLeft);
    p.drawItemText(textRect, flags, palette(), enabled, text(), QPalette::ButtonText);

    if (hasFocus()) {
        const int smaller = std::min(width(), height());
        // Small buttons get a proportional inset: 12 pixels gives 3, 8 gives 2. From 16 pixels up
        // the inset is always 3.
        const int inset = smaller <= 15 ? smaller / 4 : 3;
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(inset, inset, -inset, -inset);
        p.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

void CRolloverButton::enterEvent(QEnterEvent* event) {
    hot_ = true;
    update();
    QPushButton::enterEvent(event);
}

void CRolloverButton::leaveEvent(QEvent* event) {
    hot_ = false;
    update();
    QPushButton::leaveEvent(event);
}

void CRolloverButton::mousePressEvent(QMouseEvent* event) {
    // The press is consumed here, so the base class never sees it: no pressed look and no clicked
    // signal.
    if (event->button() == Qt::RightButton) {
        emit settingsRequested(id_);
        return;
    }
    QPushButton::mousePressEvent(event);
}

}  // namespace pixmara::ui
