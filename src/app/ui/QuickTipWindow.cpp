/*
 * Builds the modeless Quick Tip dialog around a QuickTipState. The state is loaded from the
 * settings at construction, and the arrow buttons step it and show its text again. The check box
 * updates the state at once. reject, reached by Close, the close box or Escape, writes the state
 * back to the same settings before hiding. The settings store is held by reference and must
 * outlive the window.
 */
#include "app/ui/QuickTipWindow.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

namespace pixmara::ui {

namespace {

// A light bulb, drawn rather than shipped as a file.
QPixmap bulbPicture() {
    // A 48 by 64 transparent canvas: the glass fills the top 40 pixels, three thread rings sit at
    // 45, 50 and 55, and the small tip at 59.
    QPixmap pixmap(48, 64);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient glow(QPointF(20, 20), 22);
    glow.setColorAt(0, QColor(255, 255, 210));
    glow.setColorAt(1, QColor(250, 200, 40));
    p.setBrush(glow);
    p.setPen(QPen(QColor(120, 90, 0), 1.5));
    QPainterPath bulb;
    bulb.addEllipse(QRectF(6, 4, 36, 36));
    bulb.addRect(QRectF(16, 34, 16, 10));
    // The circle and the neck rectangle overlap; simplified merges them, so the outline runs once
    // around both instead of across the join.
    p.drawPath(bulb.simplified());
    p.setBrush(QColor(150, 150, 150));
    p.setPen(QPen(QColor(80, 80, 80), 1));
    for (int i = 0; i < 3; ++i) p.drawRoundedRect(QRectF(15, 45 + i * 5, 18, 4), 2, 2);
    p.drawEllipse(QRectF(20, 59, 8, 4));
    return pixmap;
}

}  // namespace

QuickTipWindow::QuickTipWindow(SettingsStore& settings, QWidget* owner) : QDialog(owner), settings_(settings) {
    setObjectName(QStringLiteral("dialog331"));
    setWindowTitle(QStringLiteral("Quick Tip"));
    setModal(false);
    auto* rows = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    rows->addLayout(top);
    auto* picture = new QLabel(this);
    picture->setPixmap(bulbPicture());
    picture->setAlignment(Qt::AlignTop);
    top->addWidget(picture);
    text_ = new QLabel(this);
    text_->setObjectName(QStringLiteral("tip1840"));
    text_->setWordWrap(true);
    text_->setFrameShape(QFrame::Box);
    text_->setMargin(8);
    text_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    text_->setMinimumSize(360, 90);
    text_->setAutoFillBackground(true);
    // The tip area is set to black on white whatever the style's palette says.
    QPalette colours = text_->palette();
    colours.setColor(QPalette::Window, Qt::white);
    colours.setColor(QPalette::WindowText, Qt::black);
    text_->setPalette(colours);
    top->addWidget(text_, 1);

    auto* bottom = new QHBoxLayout;
    rows->addLayout(bottom);
    atStartup_ = new QCheckBox(QStringLiteral("Show Quick Tip at startup"), this);
    atStartup_->setObjectName(QStringLiteral("check1776"));
    bottom->addWidget(atStartup_);
    bottom->addStretch(1);
    auto addButton = [&](const QString& caption, int id) {
        auto* button = new QPushButton(caption, this);
        button->setObjectName(QStringLiteral("button%1").arg(id));
        button->setAutoDefault(false);
        bottom->addWidget(button);
        return button;
    };
    QPushButton* previous = addButton(QStringLiteral("<<"), 4);
    QPushButton* next = addButton(QStringLiteral(">>"), 3);
    QPushButton* close = addButton(QStringLiteral("Close"), 2);

    // Each click of the box is kept at once; it is written at Close.
    connect(atStartup_, &QCheckBox::toggled, this, [this](bool on) { state_.setShowAtStart(on); });
    connect(previous, &QPushButton::clicked, this, [this] {
        state_.previous();
        showTip();
    });
    connect(next, &QPushButton::clicked, this, [this] {
        state_.next();
        showTip();
    });
    connect(close, &QPushButton::clicked, this, &QuickTipWindow::reject);

    // The state is opened before the box is set, so the box starts from the stored choice; if
    // setChecked changes it, toggled only writes that same value back.
    state_.open(settings_);
    atStartup_->setChecked(state_.showAtStart());
    showTip();
    adjustSize();
    // Centred on the owner once adjustSize has fixed the dialog's own size.
    if (owner) move(owner->geometry().center() - rect().center());
}

void QuickTipWindow::showTip() { text_->setText(QString::fromStdString(state_.text())); }

void QuickTipWindow::reject() {
    // The settings are written before QDialog::reject hides the window.
    state_.close(settings_);
    QDialog::reject();
}

}  // namespace pixmara::ui
