#pragma once
// The MDI child of a document: one edit view, or two side-by-side panes of
// the same document after a split. Its window title follows Show Frame.
// Put it into the main window's QMdiArea with addSubWindow.

#include <QSplitter>
#include <QWidget>
#include <vector>

#include "view/ui/CBitmapEditView.h"

namespace pixmara::ui {

class CBitmapEditViewFrame : public QWidget {
    Q_OBJECT
public:
    CBitmapEditViewFrame(CAnimDoc& doc, FramePlayer& commands, QWidget* parent = nullptr);
    ~CBitmapEditViewFrame() override;

    CAnimDoc& document() const { return doc_; }
    // The document's title, marked with "*" while it has unsaved changes.
    QString title() const { return QString::fromStdString(displayTitle(doc_, doc_.title)); }
    // The first pane, or the pane with index i (0 or 1).
    CBitmapEditView* view(int i = 0) const;
    int paneCount() const { return int(panes_.size()); }
    // Splits into two panes, or back into one.
    void setSplit(bool split);
    bool isSplit() const { return panes_.size() > 1; }

    // The child frame created or activated last.
    static CBitmapEditViewFrame* currentFrame();

    // Every pane gets this tool and these magnify settings, now and when split.
    void setToolInput(ToolInput* tool);
    void setMagnifySettings(int type, int fixed);

signals:
    // A pane was created (at construction and on split), for wiring.
    void viewCreated(pixmara::ui::CBitmapEditView* view);
    void statusText(const QString& text);
    // The first pane's zoom changed while it is the only pane.
    void zoomChanged();

private:
    CBitmapEditView* addPane();
    // Clamp Frame: size the child frame so its client area shows the image,
    // within the main window's client area less 90 pixels.
    void fitToImage(QSize imageSize);

    CAnimDoc& doc_;
    FramePlayer& commands_;
    QSplitter* splitter_ = nullptr;
    std::vector<CBitmapEditView*> panes_;  // each in its scroll-bar pane, owned by the splitter
    ToolInput* tool_ = nullptr;
    int magnifyType_ = 7, magnifyFixed_ = 5;
};

}  // namespace pixmara::ui
