/*
 * Computes the page setup dialog's geometry in dialog pixels. P is the preview, shaped like the
 * page, and B is where the image at size 100 fits inside P in its own proportion. The image's
 * top-left corner is kept within P by keepInside after every change of size or position. Size is a
 * percentage of B, and natural is the size that prints one image pixel per printer pixel, capped
 * at 100. printedRect maps P onto a real page's pixels for printing.
 */
#include "app/PrintLayout.h"

#include <algorithm>
#include <cstdio>

namespace pixmara {

namespace {

// A portrait A4 page stands in for a printer that cannot be reached, so
// the preview still has a shape.
PageFacts fallbackPage() { return PageFacts{600, 600, 210.0, 297.0}; }

// A dpi of 0, as for an unreached printer, gives 0 inches and 0 cm instead of dividing by zero.
std::string sizeLine(const char* label, double w, double h, int dpiX, int dpiY) {
    const double inchesW = dpiX > 0 ? w / dpiX : 0.0;
    const double inchesH = dpiY > 0 ? h / dpiY : 0.0;
    char buffer[256];
    std::snprintf(buffer, sizeof buffer, "%s: %d x %d (%s x %s inches, %s x %s cm)", label, int(w), int(h),
                  formatMeasure(inchesW).c_str(), formatMeasure(inchesH).c_str(),
                  formatMeasure(inchesW * 2.54).c_str(), formatMeasure(inchesH * 2.54).c_str());
    return buffer;
}

}  // namespace

std::string formatMeasure(double value) {
    char buffer[64];
    // 3.5 prints as "  3.50" and is returned as "3.50".
    std::snprintf(buffer, sizeof buffer, "%6.2f", value);
    std::string text = buffer;
    const size_t first = text.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : text.substr(first);
}

PrintLayout::PrintLayout(int imageWidth, int imageHeight, std::optional<PageFacts> page, DisplayScale scale)
    : imageWidth_(std::max(1, imageWidth)), imageHeight_(std::max(1, imageHeight)) {
    reached_ = page && page->usable();
    page_ = reached_ ? *page : fallbackPage();
    if (reached_) {
        const double pageW = page_.pageW(), pageH = page_.pageH();
        // At natural size, the side of the image that fills P prints at its pixel count. For a
        // 1000 x 500 image on a 4960 x 7016 pixel page, 7016 / 500 >= 4960 / 1000, so natural =
        // 1000 x 100 / 4960, about 20.16.
        natural_ = pageH / imageHeight_ >= pageW / imageWidth_ ? imageWidth_ * 100.0 / pageW
                                                                : imageHeight_ * 100.0 / pageH;
        // An image larger than the page gets natural 100, the size at which it fills the page.
        natural_ = std::min(natural_, 100.0);
        size_ = std::clamp(natural_, 1.0, 100.0);
    }

    // P: the long side 348 dialog pixels at the normal display scale, the
    // short side in the page's proportion, centred on (182, 208).
    const double ratio = page_.pageW() / page_.pageH();
    int w, h;
    if (page_.landscape()) {
        // At scale 1, 32 x 10.9 = 348.8, which truncates to a 348-pixel long side.
        w = int(32 * scale.x * 10.9);
        h = int(w / ratio);
    } else {
        h = int(32 * scale.y * 10.9);
        w = int(h * ratio);
    }
    const int cx = int(182 * scale.x), cy = int(208 * scale.y);
    preview_ = {cx - w / 2, cy - h / 2, cx - w / 2 + w, cy - h / 2 + h};

    // B: the image's proportion fitted into P, centred.
    int bw = preview_.width(), bh = preview_.height();
    // Compares the proportions by cross-multiplying. An image wider than P keeps P's width and a
    // smaller height; any other image keeps P's height.
    if (double(imageWidth_) * bh > double(imageHeight_) * bw) bh = int(double(bw) * imageHeight_ / imageWidth_);
    else bw = int(double(bh) * imageWidth_ / imageHeight_);
    bw = std::max(1, bw), bh = std::max(1, bh);
    const int bl = preview_.left + (preview_.width() - bw) / 2, bt = preview_.top + (preview_.height() - bh) / 2;
    base_ = {bl, bt, bl + bw, bt + bh};

    centreX();
    centreY();
}

int PrintLayout::drawnWidth() const { return int(base_.width() * size_ / 100); }
int PrintLayout::drawnHeight() const { return int(base_.height() * size_ / 100); }

LayoutRect PrintLayout::imageRect() const { return {left_, top_, left_ + drawnWidth(), top_ + drawnHeight()}; }

void PrintLayout::keepInside() {
    // The right and bottom edges first, so a left or top edge beyond the
    // page wins for an image as large as the page.
    left_ = std::min(left_, preview_.right - drawnWidth());
    top_ = std::min(top_, preview_.bottom - drawnHeight());
    left_ = std::max(left_, preview_.left);
    top_ = std::max(top_, preview_.top);
}

void PrintLayout::setSize(double size) {
    size_ = std::clamp(size, 1.0, 100.0);
    keepInside();
}

// Size 100 puts the slider at 1, size 1 puts it at 100, and size 20.16 puts it at int(80.84) = 80.
int PrintLayout::sliderPosition() const { return std::clamp(int(101 - size_), 1, 100); }

void PrintLayout::setSliderPosition(int position) { setSize(101 - std::clamp(position, 1, 100)); }

void PrintLayout::centreX() {
    left_ = preview_.left + preview_.width() / 2 - drawnWidth() / 2;
    keepInside();
}

void PrintLayout::centreY() {
    top_ = preview_.top + preview_.height() / 2 - drawnHeight() / 2;
    keepInside();
}

bool PrintLayout::press(int x, int y) {
    // A press outside the image starts no drag, so later moves do nothing until a press lands
    // inside it.
    dragging_ = imageRect().contains(x, y);
    if (dragging_) holdX_ = x - left_, holdY_ = y - top_;
    return dragging_;
}

void PrintLayout::drag(int x, int y) {
    if (!dragging_) return;
    left_ = x - holdX_;
    top_ = y - holdY_;
    keepInside();
}

double PrintLayout::percentOfNatural() const {
    // 100 x size / natural, kept from falling a hair short of a whole
    // number when size is natural itself.
    return 100 * size_ / natural_ * (1 + 1e-12);
}

std::string PrintLayout::sizeText() const {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "Size: %d%%", int(percentOfNatural()));
    return buffer;
}

std::string PrintLayout::originalLine() const {
    return sizeLine("Original image size", imageWidth_, imageHeight_, reached_ ? page_.dpiX : 0, reached_ ? page_.dpiY : 0);
}

std::string PrintLayout::selectedLine() const {
    const double percent = percentOfNatural();
    // The added 0.01 keeps a product such as 199.9999 from truncating to 199.
    const int w = int(imageWidth_ * 0.01 * percent + 0.01);
    const int h = int(imageHeight_ * 0.01 * percent + 0.01);
    return sizeLine("Selected image size", w, h, reached_ ? page_.dpiX : 0, reached_ ? page_.dpiY : 0);
}

std::string PrintLayout::pageLine() const {
    // An unreached printer has no page to tell of.
    if (!reached_) return sizeLine("Printer's page size", 0, 0, 0, 0);
    return sizeLine("Printer's page size", page_.pageW(), page_.pageH(), page_.dpiX, page_.dpiY);
}

LayoutRect PrintLayout::printedRect(const PageFacts& page) const {
    // A left edge at P's left edge prints at x 0. The width is scaled from the unrounded size
    // rather than from drawnWidth's truncated pixels.
    const double fx = page.pageW() / preview_.width(), fy = page.pageH() / preview_.height();
    const int left = int(fx * (left_ - preview_.left)), top = int(fy * (top_ - preview_.top));
    const int w = int(fx * (base_.width() * size_ / 100)), h = int(fy * (base_.height() * size_ / 100));
    return {left, top, left + w, top + h};
}

}  // namespace pixmara
