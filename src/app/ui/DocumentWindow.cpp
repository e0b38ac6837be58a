#include "app/ui/DocumentWindow.h"

#include <QCloseEvent>
#include <QPainter>
#include <QScrollArea>

#include "image/CAnimDoc.h"
#include "platform/FileIO.h"

namespace pixmara::ui {

namespace {

// The frame's main image as a QImage (8-bit through its colour table).
QImage frameImage(const COXDIB& dib) {
    if (dib.IsEmpty()) return {};
    const int w = dib.Width(), h = dib.Height();
    QImage image(w, h, QImage::Format_RGB32);
    if (dib.GetBitCount() == 8) {
        QRgb table[256];
        for (int i = 0; i < 256; ++i) {
            const uint32_t c = dib.GetPaletteEntry(i);
            table[i] = qRgb(colourRed(c), colourGreen(c), colourBlue(c));
        }
        for (int y = 0; y < h; ++y) {
            const uint8_t* src = dib.Row(y);
            auto* dst = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < w; ++x) dst[x] = table[src[x]];
        }
    } else if (dib.GetBitCount() == 24) {
        for (int y = 0; y < h; ++y) {
            const uint8_t* src = dib.Row(y);
            auto* dst = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < w; ++x, src += 3) dst[x] = qRgb(src[2], src[1], src[0]);
        }
    }
    return image;
}

}  // namespace

class FrameWidget : public QWidget {
public:
    explicit FrameWidget(CAnimDoc& doc) : doc_(doc) { reload(); }
    void reload() {
        const AnimFrame* frame = doc_.currentFramePtr();
        image_ = frame ? frameImage(frame->image) : QImage();
        setFixedSize(image_.isNull() ? QSize(1, 1) : image_.size());
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        if (!image_.isNull()) p.drawImage(0, 0, image_);
    }

private:
    CAnimDoc& doc_;
    QImage image_;
};

DocumentWindow::DocumentWindow(CAnimDoc& doc, QWidget* parent) : QMdiSubWindow(parent), doc_(doc) {
    setAttribute(Qt::WA_DeleteOnClose);
    auto* scroll = new QScrollArea(this);
    scroll->setAlignment(Qt::AlignCenter);
    scroll->setBackgroundRole(QPalette::Dark);
    frame_ = new FrameWidget(doc);
    scroll->setWidget(frame_);
    setWidget(scroll);
    setWindowTitle(QString::fromStdString(platform::fileNameOf(doc.path)));
    const AnimFrame* f = doc.currentFramePtr();
    if (f) resize(std::min(f->width + 40, 900), std::min(f->height + 60, 700));
}

void DocumentWindow::refresh() {
    frame_->reload();
    setWindowTitle(QString::fromStdString(platform::fileNameOf(doc_.path)));
}

void DocumentWindow::closeEvent(QCloseEvent* event) {
    bool allow = true;
    emit closing(this, allow);
    if (allow) QMdiSubWindow::closeEvent(event);
    else event->ignore();
}

}  // namespace pixmara::ui
