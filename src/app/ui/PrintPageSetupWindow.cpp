/*
 * Builds and runs two modal print dialogs on top of their value objects. The page setup window
 * shows the page preview, a size slider, centring and size buttons and a copies field. The size
 * window offers four units with width, height and percentage fields. Each user change is pushed
 * into the PrintLayout or SpecifyPrintSizeDialog passed by reference, and the widgets read its
 * texts back, so the value object keeps the rules and the widgets only show them. Field texts are
 * copied back only on OK, and each run function returns whether OK was pressed;
 * registerPrintWindows hands both functions to the Qt prompter by dialog type.
 */
#include "app/ui/PrintPageSetupWindow.h"

#include <QButtonGroup>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QVBoxLayout>
#include <functional>

#include "image/ui/DibImage.h"
#include "platform/qt/QtPrompter.h"

namespace pixmara::ui {

namespace {

// Converts a layout rectangle to Qt's corner-and-size form; width() and height() come from the
// layout's own edges.
QRect toQRect(const LayoutRect& r) { return QRect(r.left, r.top, r.width(), r.height()); }

// The page preview: P in white inside a black frame, the image at its
// place; the image is dragged with the left button.
class PagePreview : public QWidget {
public:
    PagePreview(PrintLayout& layout, QImage image, std::function<void()> moved, QWidget* parent)
        : QWidget(parent), layout_(layout), image_(std::move(image)), moved_(std::move(moved)) {
        setObjectName(QStringLiteral("pagePreview"));
        // Example: P with left 10 and right 110 gives a widget 120 wide, so the right margin after
        // P matches the 10 pixels before it.
        const LayoutRect& p = layout_.preview();
        // The preview keeps the dialog coordinates of P: the widget reaches
        // as far right and down as P's centre is from its corner, twice.
        setFixedSize(p.left + p.right, p.top + p.bottom);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QRect p = toQRect(layout_.preview());
        painter.setPen(Qt::black);
        // The frame is drawn one pixel outward at top and left, and the white fill then covers all
        // of P, so only a border around P stays black.
        painter.drawRect(p.adjusted(-1, -1, 0, 0));
        painter.fillRect(p, Qt::white);
        // The picture is stretched into the layout's current image rectangle, which carries both
        // the drag offset and the size chosen with the slider.
        if (!image_.isNull()) painter.drawImage(toQRect(layout_.imageRect()), image_);
    }
    void mousePressEvent(QMouseEvent* e) override {
        // A press only tells the layout where a drag may start; whether it hit the image is the
        // layout's decision, read back through dragging().
        if (e->button() == Qt::LeftButton) layout_.press(e->position().toPoint().x(), e->position().toPoint().y());
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        // Moves count only while the layout has accepted a drag and the left button is still held;
        // each step then calls moved_, which refreshes the labels and repaints.
        if (!layout_.dragging() || !(e->buttons() & Qt::LeftButton)) return;
        layout_.drag(e->position().toPoint().x(), e->position().toPoint().y());
        moved_();
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        // Release ends the drag, so later moves without a new press are ignored.
        if (e->button() == Qt::LeftButton) layout_.release();
    }

private:
    // The same layout the dialog reads its texts from; press, drag and slider changes all act on
    // it directly.
    PrintLayout& layout_;
    QImage image_;
    std::function<void()> moved_;
};

}  // namespace

bool runPrintPageSetupWindow(PrintPageSetupDialog& dialog, QWidget* parent) {
    PrintLayout& layout = dialog.layout;
    QDialog window(parent);
    window.setObjectName(QStringLiteral("dialog303"));
    window.setWindowTitle(QStringLiteral("Print Page Setup"));
    auto* top = new QVBoxLayout(&window);
    top->addWidget(new QLabel(QStringLiteral("Adjust the image placement on the page by dragging the image"), &window));
    auto* middle = new QHBoxLayout;
    top->addLayout(middle);

    auto* sizeLabel = new QLabel(&window);
    sizeLabel->setObjectName(QStringLiteral("label1821"));
    QLabel* lines[3];
    for (int i = 0; i < 3; ++i) {
        lines[i] = new QLabel(&window);
        lines[i]->setObjectName(QStringLiteral("info%1").arg(1826 + i));
        lines[i]->setAlignment(Qt::AlignCenter);
    }
    // Null until the preview exists, because refresh is built first and handed to it; refresh
    // reads this variable by reference, so later calls do repaint the preview.
    PagePreview* preview = nullptr;
    auto* slider = new QSlider(Qt::Vertical, &window);
    auto refresh = [&] {
        sizeLabel->setText(QString::fromStdString(layout.sizeText()));
        lines[0]->setText(QString::fromStdString(layout.originalLine()));
        lines[1]->setText(QString::fromStdString(layout.selectedLine()));
        lines[2]->setText(QString::fromStdString(layout.pageLine()));
        // Blocks valueChanged while the slider follows the layout; otherwise setting the value
        // would call setSliderPosition and refresh a second time.
        const QSignalBlocker block(slider);
        slider->setValue(layout.sliderPosition());
        if (preview) preview->update();
    };
    // The picture is brought to its size on the page once; smaller sizes
    // scale it further down as it is drawn.
    QImage picture;
    // A missing or empty image leaves picture null, and the preview then draws only the white
    // page.
    if (dialog.image && !dialog.image->IsEmpty())
        picture = qt::dibToQImage(*dialog.image).scaled(layout.base().width(), layout.base().height(),
                                                    Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    preview = new PagePreview(layout, picture, refresh, &window);
    middle->addWidget(preview);

    auto* controls = new QVBoxLayout;
    middle->addLayout(controls);
    slider->setObjectName(QStringLiteral("slider1698"));
    // Positions 1 to 100 go straight to setSliderPosition; what each position means is up to the
    // layout.
    slider->setRange(1, 100);
    // Position 1, the largest size, at the top.
    slider->setInvertedAppearance(true);
    slider->setInvertedControls(true);
    controls->addWidget(sizeLabel);
    controls->addWidget(slider, 1, Qt::AlignHCenter);
    QObject::connect(slider, &QSlider::valueChanged, &window, [&](int position) {
        layout.setSliderPosition(position);
        refresh();
    });
    // Every button runs its action and then refresh, so labels, slider and preview show the layout
    // after the change; auto-default is off so none of these becomes the button Enter presses.
    auto addButton = [&](const char* text, int id, std::function<void()> action) {
        auto* button = new QPushButton(QString::fromLatin1(text), &window);
        button->setObjectName(QStringLiteral("button%1").arg(id));
        button->setAutoDefault(false);
        QObject::connect(button, &QPushButton::clicked, &window, [action, refresh] {
            action();
            refresh();
        });
        controls->addWidget(button);
    };
    addButton("Centre X", 1822, [&] { layout.centreX(); });
    addButton("Centre Y", 1054, [&] { layout.centreY(); });
    addButton("Specify Size", 1851, [&] {
        // The size window is reached through the dialog's own callback, which may be empty; the
        // refresh that follows picks up any size it changed.
        if (dialog.specifySize) dialog.specifySize();
    });
    controls->addWidget(new QLabel(QStringLiteral("Num Copies:"), &window));
    auto* copies = new QLineEdit(QString::fromStdString(dialog.copies), &window);
    copies->setObjectName(QStringLiteral("edit1823"));
    // At most four characters; the text is not checked here and goes back to dialog.copies as
    // typed.
    copies->setMaxLength(4);
    controls->addWidget(copies);

    for (QLabel* line : lines) top->addWidget(line);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &window);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &window, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &window, &QDialog::reject);
    top->addWidget(buttons);
    // Fills every label and the slider before the window is first shown.
    refresh();

    if (window.exec() != QDialog::Accepted) return false;
    // Only the copies text waits for OK; on Cancel it is left as it was, though drags and slider
    // moves have already changed the layout.
    dialog.copies = copies->text().toStdString();
    return true;
}

// Radio ids 0 to 3 follow the order of texts, and dialog.choice is taken as one of those ids when
// the matching button is checked.
bool runSpecifyPrintSizeWindow(SpecifyPrintSizeDialog& dialog, QWidget* parent) {
    QDialog window(parent);
    window.setObjectName(QStringLiteral("dialog333"));
    window.setWindowTitle(QStringLiteral("Specify Print Size"));
    auto* layout = new QGridLayout(&window);
    auto* group = new QButtonGroup(&window);
    const char* texts[] = {"Size in pixels", "Size in inches", "Size in cm", "Percentage of original size"};
    for (int i = 0; i < 4; ++i) {
        auto* radio = new QRadioButton(QString::fromLatin1(texts[i]), &window);
        radio->setObjectName(QStringLiteral("radio%1").arg(1048 + i));
        group->addButton(radio, i);
        layout->addWidget(radio, i, 0, 1, 4);
    }
    auto* width = new QLineEdit(&window);
    width->setObjectName(QStringLiteral("edit1852"));
    width->setMaxLength(11);
    auto* height = new QLineEdit(&window);
    height->setObjectName(QStringLiteral("edit1853"));
    height->setMaxLength(11);
    layout->addWidget(width, 4, 0);
    layout->addWidget(new QLabel(QStringLiteral("x"), &window), 4, 1);
    layout->addWidget(height, 4, 2);
    auto* percentage = new QLineEdit(QString::fromStdString(dialog.percentage), &window);
    percentage->setObjectName(QStringLiteral("edit1834"));
    percentage->setMaxLength(8);
    layout->addWidget(percentage, 5, 0);
    layout->addWidget(new QLabel(QStringLiteral("%"), &window), 5, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &window);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &window, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &window, &QDialog::reject);
    layout->addWidget(buttons, 6, 0, 1, 4);

    // Rewrites both side fields from the dialog and enables either the sides or the percentage
    // field, as sidesEnabled decides.
    auto show = [&] {
        width->setText(QString::fromStdString(dialog.width));
        height->setText(QString::fromStdString(dialog.height));
        width->setEnabled(dialog.sidesEnabled());
        height->setEnabled(dialog.sidesEnabled());
        percentage->setEnabled(!dialog.sidesEnabled());
    };
    group->button(dialog.choice)->setChecked(true);
    show();
    QObject::connect(group, &QButtonGroup::idClicked, &window, [&](int id) {
        // The typed sides are stored before unitChosen, so the change of unit starts from what is
        // on screen rather than from the values at opening.
        dialog.width = width->text().toStdString();
        dialog.height = height->text().toStdString();
        dialog.unitChosen(id);
        show();
    });
    // textEdited fires only for user typing, so the setText on the other field here does not call
    // back into the other handler.
    QObject::connect(width, &QLineEdit::textEdited, &window, [&](const QString& text) {
        dialog.width = text.toStdString();
        // widthTyped may rewrite dialog.height, which is then shown; the height handler below does
        // the same the other way round.
        dialog.widthTyped();
        height->setText(QString::fromStdString(dialog.height));
    });
    QObject::connect(height, &QLineEdit::textEdited, &window, [&](const QString& text) {
        dialog.height = text.toStdString();
        dialog.heightTyped();
        width->setText(QString::fromStdString(dialog.width));
    });
    if (window.exec() != QDialog::Accepted) return false;
    // All three fields are read back on OK, the disabled ones included.
    dialog.width = width->text().toStdString();
    dialog.height = height->text().toStdString();
    dialog.percentage = percentage->text().toStdString();
    return true;
}

void registerPrintWindows(QtPrompter& prompter) {
    // Each lambda puts the arguments into the order of the run functions; the prompter picks one
    // by the type of the dialog it is asked to show.
    prompter.registerDialog<PrintPageSetupDialog>(
        [](QWidget* parent, PrintPageSetupDialog& d) { return runPrintPageSetupWindow(d, parent); });
    prompter.registerDialog<SpecifyPrintSizeDialog>(
        [](QWidget* parent, SpecifyPrintSizeDialog& d) { return runSpecifyPrintSizeWindow(d, parent); });
}

}  // namespace pixmara::ui
