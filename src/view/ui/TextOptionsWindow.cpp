/*
 * Builds the Text Options dialog anew on the stack for each call and fills its lists, style boxes
 * and text field from a TextOptionsDialog. A lambda redraws the sample label whenever the
 * typeface, size or a style changes. The values are written back into the struct only when the
 * dialog is accepted with a non-empty text; Cancel leaves the struct untouched.
 * registerTextOptionsWindow() hands the function to the prompter for requests of that type.
 */
#include "view/ui/TextOptionsWindow.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/qt/QtPrompter.h"
#include "view/TextOptionsDialog.h"
#include "view/ui/ToolSettingsWindows.h"

namespace pixmara::ui {

namespace {

QCheckBox* addCheck(QWidget* owner, QLayout* layout, const char* text, int id, bool checked) {
    auto* box = new QCheckBox(QString::fromUtf8(text), owner);
    // The id becomes part of the object name, so id 1012 gives "check1012" and the box can be
    // found by that name.
    box->setObjectName(QString("check%1").arg(id));
    box->setChecked(checked);
    layout->addWidget(box);
    return box;
}

// Each list sits alone in a titled group box that takes the given grid cell.
QListWidget* addList(QWidget* owner, QGridLayout* grid, const char* title, int id, int row, int column) {
    auto* group = new QGroupBox(QString::fromUtf8(title), owner);
    auto* layout = new QVBoxLayout(group);
    auto* list = new QListWidget(group);
    list->setObjectName(QString("list%1").arg(id));
    layout->addWidget(list);
    grid->addWidget(group, row, column);
    return list;
}

}  // namespace

bool runTextOptionsWindow(QWidget* parent, TextOptionsDialog& d) {
    // The dialog and every child widget parented to it are destroyed when the function returns, so
    // all values are read back before that.
    QDialog dialog(parent);
    dialog.setObjectName("dialog124");
    dialog.setWindowTitle("Text Options");
    auto* grid = new QGridLayout(&dialog);

    QListWidget* faces = addList(&dialog, grid, "Typefaces", 1011, 0, 0);
    for (const std::string& name : d.typefaces) faces->addItem(QString::fromStdString(name));
    // An out-of-range typeface index makes no row current here, so the sample stays empty until
    // one is picked.
    if (d.typeface >= 0 && d.typeface < faces->count()) faces->setCurrentRow(d.typeface);

    QListWidget* sizes = addList(&dialog, grid, "Size", 1014, 0, 1);
    // Row i reads kSmallestSize + i, so row 3 is three pixels above the smallest size, and the row
    // index itself is what goes back into sizeIndex.
    for (int i = 0; i < TextOptionsDialog::sizeCount(); ++i)
        sizes->addItem(QString::number(TextOptionsDialog::kSmallestSize + i));
    // An invalid sizeIndex falls back to row 0, the smallest size.
    sizes->setCurrentRow(d.sizeIndex >= 0 && d.sizeIndex < sizes->count() ? d.sizeIndex : 0);

    auto* styles = new QGroupBox("Styles", &dialog);
    auto* styleLayout = new QVBoxLayout(styles);
    QCheckBox* bold = addCheck(styles, styleLayout, "Bold", 1012, d.bold);
    QCheckBox* italic = addCheck(styles, styleLayout, "Italic", 1013, d.italic);
    QCheckBox* underline = addCheck(styles, styleLayout, "Underline", 1018, d.underline);
    QCheckBox* strikeOut = addCheck(styles, styleLayout, "Strikeout", 1019, d.strikeOut);
    grid->addWidget(styles, 0, 2);

    auto* sampleGroup = new QGroupBox("Sample", &dialog);
    auto* sampleLayout = new QVBoxLayout(sampleGroup);
    auto* sample = new QLabel(sampleGroup);
    sample->setObjectName("sample1017");
    sample->setAlignment(Qt::AlignCenter);
    sample->setMinimumHeight(80);
    sampleLayout->addWidget(sample);
    // The sample and the text field span all three columns under the lists and the styles.
    grid->addWidget(sampleGroup, 1, 0, 1, 3);

    auto* textGroup = new QGroupBox("Output Text", &dialog);
    auto* textLayout = new QVBoxLayout(textGroup);
    auto* edit = new QLineEdit(QString::fromStdString(d.text), textGroup);
    edit->setObjectName("edit1000");
    textLayout->addWidget(edit);
    grid->addWidget(textGroup, 2, 0, 1, 3);

    // Kept for the layout of the window; it changes nothing.
    auto* antiAlias = new QCheckBox("&Anti-alias", &dialog);
    antiAlias->setObjectName("check1015");
    antiAlias->setChecked(d.antiAlias);
    // Hidden, so the user cannot toggle it, yet its state is still copied back on OK, so
    // d.antiAlias comes out as it went in.
    antiAlias->setVisible(false);
    grid->addWidget(antiAlias, 3, 0);

    // The sample shows the chosen typeface, size and styles; no typeface, no sample.
    auto updateSample = [=] {
        QListWidgetItem* face = faces->currentItem();
        if (!face) {
            sample->clear();
            return;
        }
        QFont font(face->text());
        // std::max guards the -1 that currentRow() gives with no row current, which would
        // otherwise yield a size one below the smallest.
        font.setPixelSize(TextOptionsDialog::kSmallestSize + std::max(0, sizes->currentRow()));
        font.setWeight(bold->isChecked() ? QFont::Bold : QFont::Normal);
        font.setItalic(italic->isChecked());
        font.setUnderline(underline->isChecked());
        font.setStrikeOut(strikeOut->isChecked());
        sample->setFont(font);
        sample->setText(TextOptionsDialog::kSample);
    };
    QObject::connect(faces, &QListWidget::currentRowChanged, &dialog, updateSample);
    QObject::connect(sizes, &QListWidget::currentRowChanged, &dialog, updateSample);
    for (QCheckBox* box : {bold, italic, underline, strikeOut})
        QObject::connect(box, &QCheckBox::toggled, &dialog, updateSample);
    // Called once by hand so the sample matches the starting values before any signal fires.
    updateSample();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("button1");
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("button2");
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // OK is routed through this lambda instead of straight to accept(), so an empty text shows the
    // message and the dialog stays open.
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&dialog, edit] {
        if (edit->text().isEmpty()) {
            QMessageBox::information(&dialog, TextOptionsDialog::kEmptyCaption, TextOptionsDialog::kEmptyText);
            return;
        }
        dialog.accept();
    });
    grid->addWidget(buttons, 4, 0, 1, 3);
    edit->setFocus();

    // Cancel or closing the window returns false with d unchanged.
    if (dialog.exec() != QDialog::Accepted) return false;
    // Without a chosen typeface this stores -1.
    d.typeface = faces->currentRow();
    d.sizeIndex = sizes->currentRow();
    d.bold = bold->isChecked();
    d.italic = italic->isChecked();
    d.underline = underline->isChecked();
    d.strikeOut = strikeOut->isChecked();
    d.antiAlias = antiAlias->isChecked();
    d.text = edit->text().toStdString();
    return true;
}

void registerTextOptionsWindow(QtPrompter& prompter) {
    prompter.registerDialog<TextOptionsDialog>(runTextOptionsWindow);
}

}  // namespace pixmara::ui
