#pragma once
// The text renderer of the Qt build: font families from QFontDatabase,
// text drawn with QPainter into a QImage.

#include "platform/TextRasteriser.h"

namespace pixmara::ui {

class QtTextRasteriser final : public platform::TextRasteriser {
public:
    // Sorted by name: the font database's own order is not stable between
    // systems, and a sorted list is what a user scans.
    std::vector<std::string> families() override;
    platform::TextBitmap draw(const std::string& text, const platform::TextFont& font, int width, int height,
                              uint32_t foreground, uint32_t background) override;
};

}  // namespace pixmara::ui
