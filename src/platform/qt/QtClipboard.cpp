#include "platform/qt/QtClipboard.h"

#include <QBuffer>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <cstring>
#include <memory>

namespace pixmara::platform {

namespace {

QByteArray encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format)) return {};
    return bytes;
}

// The first picture Qt can decode among the clipboard's image types.
QImage decodedPicture(const QMimeData& data, bool& offered) {
    offered = false;
    if (data.hasImage()) {
        offered = true;
        const QImage image = qvariant_cast<QImage>(data.imageData());
        if (!image.isNull()) return image;
    }
    for (const QString& format : data.formats()) {
        if (!format.startsWith("image/")) continue;
        offered = true;
        const QImage image = QImage::fromData(data.data(format));
        if (!image.isNull()) return image;
    }
    return {};
}

}  // namespace

bool QtClipboard::putPicture(const ClipboardPicture& picture) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard || picture.width <= 0 || picture.height <= 0) return false;
    QImage image(picture.width, picture.height, QImage::Format_RGB888);
    if (image.isNull()) return false;
    const size_t rowBytes = size_t(picture.width) * 3;
    for (int y = 0; y < picture.height; ++y)
        std::memcpy(image.scanLine(y), picture.rgb.data() + size_t(y) * rowBytes, rowBytes);
    const QByteArray png = encoded(image, "PNG");
    if (png.isEmpty()) return false;
    const QByteArray bmp = encoded(image, "BMP");
    auto offer = [&] {
        auto* data = new QMimeData;
        data->setData("image/png", png);
        if (!bmp.isEmpty()) data->setData("image/bmp", bmp);
        // Qt programs (this one too) read the picture itself.
        data->setImageData(image);
        clipboard->setMimeData(data);
        // Under X the server may refuse the ownership (another program
        // took the clipboard after the time Qt asked with); the clipboard
        // then still shows the other program's data.
        return clipboard->mimeData() == data;
    };
    if (offer()) return true;
    // Events still queued carry newer times: handled, they let a second
    // offer win.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return offer();
}

ClipboardRead QtClipboard::takePicture(ClipboardPicture& picture) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    if (!data) return ClipboardRead::NoPicture;
    bool offered = false;
    QImage image = decodedPicture(*data, offered);
    if (image.isNull()) return offered ? ClipboardRead::Unsupported : ClipboardRead::NoPicture;
    image = image.convertToFormat(QImage::Format_RGB888);
    if (image.isNull()) return ClipboardRead::Unsupported;
    picture.width = image.width();
    picture.height = image.height();
    const size_t rowBytes = size_t(picture.width) * 3;
    picture.rgb.resize(rowBytes * size_t(picture.height));
    for (int y = 0; y < picture.height; ++y)
        std::memcpy(picture.rgb.data() + size_t(y) * rowBytes, image.constScanLine(y), rowBytes);
    return ClipboardRead::Picture;
}

}  // namespace pixmara::platform
