#pragma once
// "About Pixmara": our banner, "Pixmara v15.0", the author and web address
// lines, and OK.

#include <QDialog>

namespace pixmara::ui {

class AboutBox : public QDialog {
    Q_OBJECT
public:
    explicit AboutBox(QWidget* parent = nullptr);
};

// The banner across the top of the box, drawn rather than shipped.
QPixmap aboutBanner(int width, int height);

}  // namespace pixmara::ui
