/*
 * Builds the welcome dialog from a first page (the bare easel beside a bold title and two wrapped
 * texts), a hidden second picture of the painted easel, and a "Continue" button. The button's
 * presses are counted in presses_. The first press hides the first page and shows the painted
 * picture. The second press accepts the dialog.
 */
#include "app/ui/WelcomeDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace pixmara::ui {

namespace {

// A small painted scene: an easel with a canvas, in our pixel-art palette.
QPixmap easelPicture(bool painted) {
    // Draws on a 160 x 140 white pixmap. Two brown legs meet at (80, 20), and a cream canvas spans
    // (35, 30) to (125, 100) with a black outline. The painted form adds a green band, a yellow
    // disc and a blue strip inside the canvas.
    QPixmap pixmap(160, 140);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setPen(QPen(QColor(110, 70, 30), 6));
    p.drawLine(40, 130, 80, 20);
    p.drawLine(120, 130, 80, 20);
    p.fillRect(35, 30, 90, 70, QColor(250, 245, 230));
    p.setPen(QPen(Qt::black, 2));
    p.drawRect(35, 30, 90, 70);
    if (painted) {
        p.fillRect(45, 70, 70, 25, QColor(60, 150, 70));
        p.setBrush(QColor(250, 200, 40));
        p.drawEllipse(QPoint(95, 50), 10, 10);
        p.fillRect(45, 40, 30, 10, QColor(90, 160, 230));
    }
    return pixmap;
}

}  // namespace

WelcomeDialog::WelcomeDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Welcome To Pixmara");
    setObjectName("WelcomeDialog");
    // Without autoFillBackground the white Window colour set below would not be painted behind the
    // children.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    auto* layout = new QVBoxLayout(this);
    firstPage_ = new QWidget(this);
    auto* first = new QHBoxLayout(firstPage_);
    auto* picture = new QLabel(firstPage_);
    picture->setPixmap(easelPicture(false));
    first->addWidget(picture);
    auto* texts = new QVBoxLayout;
    auto* title = new QLabel("Pixmara is now installed on your PC", firstPage_);
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    title->setFont(bold);
    texts->addWidget(title);
    for (const char* text :
         {"Please browse the Pixmara Help and the Quick Tips to get to grips with Pixmara's powerful and easy to use "
          "features.",
          "The best place to start is Quick Tutorial 1 in Pixmara Help, which will show you, in 12 fully explained "
          "simple steps, how to do this..."}) {
        auto* label = new QLabel(text, firstPage_);
        label->setWordWrap(true);
        texts->addWidget(label);
    }
    first->addLayout(texts, 1);
    layout->addWidget(firstPage_);

    secondPicture_ = new QLabel(this);
    secondPicture_->setPixmap(easelPicture(true));
    secondPicture_->setAlignment(Qt::AlignCenter);
    secondPicture_->hide();
    // With stretch 1 the centred painted picture takes the spare height once the first page is
    // hidden.
    layout->addWidget(secondPicture_, 1);

    continue_ = new QPushButton("Continue", this);
    continue_->setObjectName("continue1828");
    layout->addWidget(continue_, 0, Qt::AlignRight);
    connect(continue_, &QPushButton::clicked, this, &WelcomeDialog::onContinue);
    resize(640, 360);
}

void WelcomeDialog::onContinue() {
    // Pre-increment means the first press makes presses_ 1 and swaps the pages; every later press
    // reaches accept().
    if (++presses_ == 1) {
        firstPage_->hide();
        secondPicture_->show();
        return;
    }
    accept();
}

}  // namespace pixmara::ui
