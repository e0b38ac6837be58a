/*
 * Draws the About box banner in code and builds the About dialog around it. The dialog holds the
 * banner label, a group of version, author and link lines, and an OK button that accepts it.
 */
#include "app/ui/AboutBox.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace pixmara::ui {

QPixmap aboutBanner(int width, int height) {
    QPixmap pixmap(width, height);
    QPainter p(&pixmap);
    QLinearGradient sky(0, 0, width, height);
    sky.setColorAt(0, QColor(32, 40, 92));
    sky.setColorAt(1, QColor(120, 48, 140));
    p.fillRect(pixmap.rect(), sky);
    // A strip of pixel-art squares in the palette's warm colours.
    const QColor squares[] = {QColor(250, 200, 60), QColor(240, 120, 60), QColor(220, 60, 90),
                              QColor(90, 200, 160), QColor(80, 150, 240)};
    // Squares are a sixth of the banner height, 15 pixels for the 90-pixel banner, in two rows
    // along the bottom edge.
    const int cell = height / 6;
    // Cells where (i * 7 + j * 3) % 4 is 0 stay empty, which breaks up the strip. The cell - 1
    // size leaves a one-pixel gap, and colours cycle through the five entries by (i + j) % 5.
    for (int i = 0; i * cell < width; ++i)
        for (int j = 0; j < 2; ++j)
            if ((i * 7 + j * 3) % 4 != 0)
                p.fillRect(i * cell, height - (j + 1) * cell, cell - 1, cell - 1, squares[(i + j) % 5]);
    QFont font = p.font();
    font.setPixelSize(height / 2);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(255, 255, 255));
    // The name is centred in the area above the two rows of squares, in a bold font half the
    // banner high.
    p.drawText(QRect(0, 0, width, height - 2 * cell), Qt::AlignCenter, QStringLiteral("Pixmara"));
    return pixmap;
}

AboutBox::AboutBox(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("dialog260"));
    setWindowTitle(QStringLiteral("About Pixmara"));
    auto* layout = new QVBoxLayout(this);
    auto* banner = new QLabel(this);
    banner->setObjectName(QStringLiteral("banner272"));
    banner->setPixmap(aboutBanner(470, 90));
    layout->addWidget(banner);
    auto* group = new QGroupBox(this);
    auto* lines = new QVBoxLayout(group);
    auto* version = new QLabel(QStringLiteral("Pixmara v15.0"), group);
    version->setObjectName(QStringLiteral("version1856"));
    lines->addWidget(version);
    lines->addWidget(new QLabel(QStringLiteral("Written by the Pixmara developers"), group));
    auto* web = new QLabel(QStringLiteral("<a href=\"https://pixmara.org\">https://pixmara.org</a>"), group);
    web->setObjectName(QStringLiteral("webAddress"));
    // The rich-text link opens through the desktop's URL handler instead of only emitting
    // linkActivated.
    web->setOpenExternalLinks(true);
    lines->addWidget(web);
    layout->addWidget(group);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("ok1"));
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    // Only OK is wired; it closes the dialog as accepted.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

}  // namespace pixmara::ui
