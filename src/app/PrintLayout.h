#pragma once
// The "Print Page Setup" dialog's arithmetic: the page preview rectangle,
// the image's base rectangle, its size as a percentage of the page, its
// position (dragged, centred, always inside the page), the information
// lines, and the rectangle the image takes on the printed page.

#include <optional>
#include <string>

#include "settings/DisplayScale.h"

namespace pixmara {

// What the default printer tells about its page.
struct PageFacts {
    int dpiX = 0, dpiY = 0;
    double widthMm = 0, heightMm = 0;  // physical page size

    // The page in printer pixels (0.0393700793 inches per millimetre).
    double pageW() const { return dpiX * 0.0393700793 * widthMm; }
    double pageH() const { return dpiY * 0.0393700793 * heightMm; }
    bool landscape() const { return widthMm > heightMm; }
    bool usable() const { return dpiX > 0 && dpiY > 0 && widthMm > 0 && heightMm > 0; }
};

// Right and bottom exclusive.
struct LayoutRect {
    int left = 0, top = 0, right = 0, bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool contains(int x, int y) const { return x >= left && x < right && y >= top && y < bottom; }
};

class PrintLayout {
public:
    // page is absent when the printer could not be reached: the layout then
    // starts at size 100 on a portrait A4-shaped preview.
    PrintLayout(int imageWidth, int imageHeight, std::optional<PageFacts> page, DisplayScale scale = {});

    int imageWidth() const { return imageWidth_; }
    int imageHeight() const { return imageHeight_; }
    const PageFacts& page() const { return page_; }
    bool printerReached() const { return reached_; }
    double natural() const { return natural_; }
    double size() const { return size_; }
    // The size, limited to 1 ... 100; the position stays inside the page.
    void setSize(double size);

    const LayoutRect& preview() const { return preview_; }  // P
    const LayoutRect& base() const { return base_; }        // B, the image at size 100
    // The image as drawn in the preview at the current size and position.
    LayoutRect imageRect() const;

    // The reversed slider: position = 101 - size, the top the largest size.
    int sliderPosition() const;
    void setSliderPosition(int position);

    void centreX();
    void centreY();

    // Dragging: a press inside the image holds it by that point until the
    // release; moves keep the point under the mouse, the image stopping at
    // the page's edges.
    bool press(int x, int y);
    void drag(int x, int y);
    void release() { dragging_ = false; }
    bool dragging() const { return dragging_; }

    // The size relative to one image pixel per printer pixel, in percent.
    double percentOfNatural() const;
    // The texts: "Size: %d%%" and the three information lines.
    std::string sizeText() const;
    std::string originalLine() const;
    std::string selectedLine() const;
    std::string pageLine() const;

    // Where the image goes on a page of these facts, in printer pixels.
    LayoutRect printedRect(const PageFacts& page) const;

private:
    int drawnWidth() const;
    int drawnHeight() const;
    void keepInside();

    int imageWidth_, imageHeight_;
    PageFacts page_;
    bool reached_ = false;
    double natural_ = 100, size_ = 100;
    LayoutRect preview_, base_;
    int left_ = 0, top_ = 0;
    bool dragging_ = false;
    int holdX_ = 0, holdY_ = 0;
};

// "%6.2f" without its padding: the inch and centimetre numbers of the lines.
std::string formatMeasure(double value);

}  // namespace pixmara
