#pragma once
// The two palette windows of the program: the palette bar and the palette
// editor, at most one open at a time. They follow the active view, are
// created when opened and destroyed when closed, and each comes back where
// it was last closed (the first time beside the main window's right edge).

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <functional>
#include <optional>

#include "colour/PaletteTarget.h"

class QWidget;

namespace pixmara::platform {
class Prompter;
}

namespace pixmara::ui {

class PaletteBarWindow;
class PaletteEditorWindow;

class PaletteBarAndEditor : public QObject {
    Q_OBJECT
public:
    PaletteBarAndEditor(platform::Prompter& prompter, QWidget* mainWindow);
    ~PaletteBarAndEditor() override;

    // "Palette View" (P) and "Palette Edit" (Shift+P): each window on or off.
    void toggleBar();
    void toggleEditor();
    // The Palette tool button opens the bar, or the editor when the bar is
    // already open; its right-click opens the editor, or the bar when the
    // editor is already open.
    void paletteTool();
    void paletteToolRightClick();

    // The active view now shows this document and frame.
    void follow(const PaletteTarget& target);
    // The document is closing: the windows let go of it.
    void forgetDocument(const CAnimDoc& doc);
    // The references or the colours changed elsewhere: both windows redraw.
    void refresh();
    // The foreground moved by "." or ",": the editor makes it current.
    void selectForeground();

    // The open window, or nullptr.
    PaletteBarWindow* bar() const;
    PaletteEditorWindow* editor() const;

    // What the windows need from the program.
    std::function<void()> referencesChanged;      // the brush colours and the views follow
    std::function<void()> coloursEdited;          // the views redraw
    std::function<void()> previewOff;             // the brush preview comes off before pixels change
    std::function<void()> returnFocus;            // keyboard focus back to the view
    std::function<void(QWidget*)> windowOpened;   // joins the main window's minimise mask

private:
    void openBar();
    void openEditor();
    void closeBar();
    void closeEditor();
    QPoint placeFor(QWidget* window, int rightGap) const;

    platform::Prompter& prompter_;
    QPointer<QWidget> main_;
    PaletteTarget target_;
    QPointer<PaletteBarWindow> bar_;
    QPointer<PaletteEditorWindow> editor_;
    std::optional<QPoint> barPosition_, editorPosition_;
};

}  // namespace pixmara::ui
