/*
 * Builds the Brush Selector as a grid of picture buttons and routes their presses. Each picture is
 * either drawn from a built-in shape's mask or painted with QPainter. addButton centres the
 * picture, records the button under its id and connects its click to choose. choose hands the id
 * to the shape chooser, emits shapeChosen only when the chooser accepts, and hides the window in
 * quick mode. leaveEvent gives the focus back to the focus target.
 */
#include "brush/ui/BrushSelectorWindow.h"

#include <QGridLayout>
#include <QImage>
#include <QPainter>
#include <algorithm>

#include "platform/qt/CRolloverButton.h"

namespace pixmara::ui {

// Reads the mask as size x size bytes, row by row. Each nonzero byte becomes an opaque black pixel
// and each zero byte stays transparent.
QPixmap shapePicture(const BuiltInShape& shape) {
    const std::vector<uint8_t> mask = shapeMask(shape);
    QImage image(shape.size, shape.size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 0; y < shape.size; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        // The row offset is computed in size_t, so y x size cannot overflow int. For example, y =
        // 3 with size 9 starts the row at byte 27.
        const uint8_t* m = mask.data() + size_t(y) * size_t(shape.size);
        for (int x = 0; x < shape.size; ++x)
            if (m[x]) row[x] = qRgb(0, 0, 0);
    }
    return QPixmap::fromImage(image);
}

namespace {

// The custom shapes: the outline of a round or square shape with a
// two-headed arrow across it, meaning "drag out any size".
QPixmap customPicture(bool round) {
    const int side = round ? 25 : 23;
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing, round);
    p.setPen(QPen(Qt::black, 1, Qt::DashLine));
    // The half-pixel offset puts the 1-pixel pen on pixel centres, so the dashed outline fills the
    // border pixels of the side x side pixmap instead of being half clipped.
    const QRectF r(0.5, 0.5, side - 1, side - 1);
    if (round) p.drawEllipse(r);
    else p.drawRect(r);
    // The arrow is drawn without antialiasing so its short strokes stay one pixel sharp.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(Qt::black, 1));
    // a and b sit a quarter of the side in from opposite edges. For side 25, a = 6 and b = 25 - 1
    // - 6 = 18, so the diagonal runs from (6,18) to (18,6). The four 4-pixel strokes form the
    // arrowheads at both ends.
    const int a = side / 4, b = side - 1 - side / 4;
    p.drawLine(a, b, b, a);
    p.drawLine(a, b, a + 4, b);
    p.drawLine(a, b, a, b - 4);
    p.drawLine(b, a, b - 4, a);
    p.drawLine(b, a, b, a + 4);
    return pixmap;
}

// "Previously Grabbed": a dashed grab rectangle around a brush blot.
QPixmap previousPicture() {
    QPixmap pixmap(18, 18);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QPen(QColor(0, 0, 160), 1, Qt::DashLine));
    // 17 is the last pixel, so this outline covers the border of the 18 x 18 pixmap.
    p.drawRect(0, 0, 17, 17);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 40, 40));
    p.drawEllipse(QRect(4, 5, 10, 8));
    p.setBrush(Qt::black);
    p.drawRect(QRect(7, 7, 3, 3));
    return pixmap;
}

}  // namespace

// Row 0 holds Single Pixel and Previously Grabbed. Column 0 holds the round shapes and column 1
// the full (square) ones, each ending with its Custom button.
BrushSelectorWindow::BrushSelectorWindow(ShapeChooser chooseShape, QWidget* parent)
    : QDialog(parent, Qt::Tool), chooseShape_(std::move(chooseShape)) {
    setWindowTitle("Brush Selector");
    setObjectName("BrushSelectorWindow");
    setModal(false);
    auto* grid = new QGridLayout(this);
    grid->setSpacing(3);

    // When no single-pixel shape is found, its button gets an empty picture. The loop below skips
    // that id so the button is not added twice.
    const BuiltInShape* single = findBuiltInShape(kShapeSinglePixel);
    grid->addWidget(addButton(kShapeSinglePixel, "Single Pixel", single ? shapePicture(*single) : QPixmap()), 0, 0);
    grid->addWidget(addButton(kShapePreviouslyGrabbed, "Previously\nGrabbed", previousPicture()), 0, 1);
    // The two columns count rows separately, so their lists may differ in length. For example,
    // three round and two square shapes put Custom round at row 4 and Custom square at row 3.
    int roundRow = 1, squareRow = 1;
    for (const BuiltInShape& shape : builtInShapes()) {
        if (shape.buttonId == kShapeSinglePixel) continue;
        CRolloverButton* b = addButton(shape.buttonId, QString::fromUtf8(shape.label), shapePicture(shape));
        if (shape.full) grid->addWidget(b, squareRow++, 1);
        else grid->addWidget(b, roundRow++, 0);
    }
    grid->addWidget(addButton(kShapeCustomRound, "Custom", customPicture(true)), roundRow, 0);
    grid->addWidget(addButton(kShapeCustomSquare, "Custom", customPicture(false)), squareRow, 1);
}

CRolloverButton* BrushSelectorWindow::addButton(int id, const QString& text, const QPixmap& shape) {
    // Every picture sits centred in a column as wide as the widest shape, so
    // the labels line up; the shape itself keeps its brush size.
    constexpr int kPictureColumn = 31;
    // The width is at least 31 and the height at least 1, so an empty shape still yields a valid
    // picture. A 9-pixel shape is drawn at x = (31 - 9) / 2 = 11.
    QPixmap picture(std::max(kPictureColumn, shape.width()), std::max(shape.height(), 1));
    picture.fill(Qt::transparent);
    {
        QPainter p(&picture);
        p.drawPixmap((picture.width() - shape.width()) / 2, 0, shape);
    }
    auto* b = new CRolloverButton(id, this);
    b->setText(text);
    b->setImage(picture);
    b->setImageMargin(6);
    b->setFocusPolicy(Qt::NoFocus);
    // The button is at least 120 wide and 8 pixels taller than its picture, but never below 30.
    b->setMinimumSize(120, std::max(picture.height() + 8, 30));
    connect(b, &CRolloverButton::clicked, this, [this, id] { choose(id); });
    // A repeated id replaces the earlier map entry, although both buttons stay in the grid.
    buttons_[id] = b;
    return b;
}

// Answers nullptr for an id that has no button.
CRolloverButton* BrushSelectorWindow::button(int buttonId) const {
    const auto it = buttons_.find(buttonId);
    return it == buttons_.end() ? nullptr : it->second;
}

void BrushSelectorWindow::choose(int buttonId) {
    // A refused choice emits nothing and leaves even a quick window open.
    if (!chooseShape_(buttonId)) return;
    emit shapeChosen(buttonId);
    if (quick_) hide();
}

void BrushSelectorWindow::leaveEvent(QEvent* event) {
    // Acts only while this window is active and the target still exists; the QPointer becomes null
    // once the target is deleted.
    if (isActiveWindow() && focusTarget_) {
        focusTarget_->activateWindow();
        focusTarget_->setFocus();
    }
    QDialog::leaveEvent(event);
}

}  // namespace pixmara::ui
