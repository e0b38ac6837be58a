// Everyday work with document windows through the real main window
// (offscreen): the size a new window opens at, no resizing on a click,
// placement and Cascade inside the MDI area, Zoom to Fit and Actual Size,
// the keyboard and Ctrl+wheel zoom, scroll bars and the sideways wheel, the
// Window menu's document list, Ctrl+Tab, Ctrl+W, the main title, the Redo
// key, Enter in the layer window, the Go to Frame field, empty toolbars,
// the status colour under the brush preview and the file dialog's columns.
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolBar>
#include <QTreeView>
#include <QWheelEvent>
#include <QtTest>
#include <memory>

#include "anim/ui/GoToFrameWindow.h"
#include "platform/qt/CommandRegistry.h"
#include "app/ui/DocumentWindow.h"
#include "app/ui/MainWindow.h"
#include "app/ui/PixmaraApp.h"
#include "formats/FileDialogRequest.h"
#include "formats/ui/CXFileDialog.h"
#include "layers/ui/LayerWindow.h"
#include "settings/SettingsStore.h"
#include "support/Pictures.h"
#include "support/WindowDriver.h"
#include "view/PainterState.h"
#include "view/ui/CBitmapEditView.h"
#include "view/ui/CBitmapEditViewFrame.h"
#include "view/ui/EditViewPane.h"
#include "view/ui/PaintingHost.h"

using namespace pixmara;
using namespace pixmara::ui;
using pixmara::test::whenShown;
using pixmara::test::whitePicture;

namespace {

// The window rectangle lies inside the MDI area's visible part.
bool insideArea(const QMdiArea* area, const QWidget* window) {
    // A sub-window's geometry is in the viewport's coordinates, so the test rectangle starts at
    // (0, 0) with the viewport's size; any part outside it fails.
    return QRect(QPoint(0, 0), area->viewport()->size()).contains(window->geometry());
}

// The picture of `view` at its zoom fits inside the view.
bool wholePictureShown(const CBitmapEditView* view) {
    const COXDIB* image = view->displayedImage();
    const double z = view->viewport().zoom;
    // The scaled size is truncated; for example 4000 x 3000 at zoom 0.25 needs a view at least
    // 1000 x 750.
    return int(image->Width() * z) <= view->width() && int(image->Height() * z) <= view->height();
}

void sendWheel(QWidget* target, QPoint at, QPoint angle, Qt::KeyboardModifiers mods) {
    // No pixel delta, only the angle delta (120 is one notch) and the modifiers; sendEvent
    // delivers it at once, so its effect can be read when the call returns.
    QWheelEvent event(at, target->mapToGlobal(at), QPoint(), angle, Qt::NoButton, mods, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
}

}  // namespace

class DocumentWindowsTest : public QObject {
    Q_OBJECT
    QTemporaryDir config_;
    MainWindow* window_ = nullptr;

    DocumentWindow* open(int width, int height, int depth = 24) {
        DocumentWindow* w = window_->addDocument(whitePicture(width, height, depth));
        // Lets the new window's size and zoom settle before the caller measures them.
        QApplication::processEvents();
        return w;
    }
    CBitmapEditView* viewOf(DocumentWindow* w) { return w->viewFrame()->view(); }
    void run(int command) {
        QAction* action = window_->commands().find(command);
        // A missing command fails the test with its id as the message.
        QVERIFY2(action, qPrintable(QString::number(command)));
        action->trigger();
        // Lets the command's resizing and repainting happen before the test reads any geometry.
        QApplication::processEvents();
    }
    QMdiArea* area() { return window_->mdiArea(); }
    // The window point of image point (x, y) at the view's present zoom.
    static QPoint at(const CBitmapEditView* view, int x, int y) {
        const Viewport& v = view->viewport();
        // Origin plus image coordinate times zoom, truncated; for example origin (10, 5), zoom 2
        // and image point (20, 20) give (50, 45).
        return QPoint(v.originX + int(x * v.zoom), v.originY + int(y * v.zoom));
    }
    // The cursor over the view as the tools read it, and the move event.
    void hover(CBitmapEditView* view, QPoint p) {
        // The global cursor is moved as well as sending the move event, so the cursor position and
        // the event agree.
        QCursor::setPos(view->mapToGlobal(p));
        QTest::mouseMove(view, p);
    }
    // Activation, focus and the painting host's active view each settle through the event loop, so
    // they are waited for in turn before keys are sent.
    void focusView(CBitmapEditView* view) {
        window_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window_));
        view->setFocus();
        QTRY_VERIFY(view->hasFocus());
        QTRY_COMPARE(window_->painting().activeView(), view);
    }

private slots:
    void initTestCase() {
        QVERIFY(config_.isValid());
        qputenv("PIXMARA_CONFIG_DIR", config_.path().toUtf8());
    }

    void init() {
        window_ = startPixmara({"pixmara"}, [] {});
        window_->showNormal();
        // A fixed 1280 x 1024 normal window gives every test the same MDI area to measure against.
        window_->resize(1280, 1024);
        QVERIFY(QTest::qWaitForWindowExposed(window_));
        QApplication::processEvents();
    }

    void cleanup() {
        for (const auto& d : window_->documents()) d->setModified(false);
        QVERIFY(window_->close());
        window_ = nullptr;
    }

    void newWindowsFitTheirPicture_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        // A picture smaller than the area, one wider and one far larger, covering both the zoom
        // 1.0 branch and the shrink branch.
        QTest::newRow("sprite") << 64 << 64;
        QTest::newRow("wide picture") << 1400 << 1000;
        QTest::newRow("photo") << 4000 << 3000;
    }
    void newWindowsFitTheirPicture() {
        QFETCH(int, width);
        QFETCH(int, height);
        DocumentWindow* w = open(width, height);
        CBitmapEditView* view = viewOf(w);
        QVERIFY(insideArea(area(), w));
        QVERIFY(wholePictureShown(view));
        const double zoom = view->viewport().zoom;
        QVERIFY(zoom <= 1.0);
        // Pictures up to 1000 wide must open at zoom 1.0; wider ones are checked against the free
        // area instead.
        if (width <= 1000) {
            QCOMPARE(zoom, 1.0);
            // Wide enough to read the title.
            QVERIFY(w->width() >= w->fontMetrics().horizontalAdvance(w->windowTitle()) + 40);
        } else {
            // The big picture takes the room there is along one side at least.
            const QSize free = area()->viewport()->size();
            // Three quarters of the free width or height must be used; for example a 1200-wide
            // area needs a window at least 900 wide, unless the height reaches three quarters
            // instead.
            QVERIFY2(w->width() >= free.width() * 3 / 4 || w->height() >= free.height() * 3 / 4,
                     qPrintable(QString("%1 x %2").arg(w->width()).arg(w->height())));
            // Within 2 pixels of filling the view along one side, allowing for truncation of the
            // scaled size.
            QVERIFY(int(width * zoom) >= view->width() - 2 || int(height * zoom) >= view->height() - 2);
        }
    }

    void aFileNamedAtStartOpensAtItsSize() {
        // The file opens before the main window is shown and laid out.
        for (const auto& d : window_->documents()) d->setModified(false);
        QVERIFY(window_->close());
        // PIXMARA_FIXTURES is a string macro joined to the literal at compile time, giving the
        // fixture's full path.
        window_ = startPixmara({"pixmara", PIXMARA_FIXTURES "/png/interlaced.png"}, [] {});
        QVERIFY(QTest::qWaitForWindowExposed(window_));
        QTRY_COMPARE(area()->subWindowList().size(), 1);
        auto* w = qobject_cast<DocumentWindow*>(area()->subWindowList().front());
        // Polled, because the window may reach its final width only after the main window lays
        // out.
        QTRY_VERIFY(w->width() >= w->fontMetrics().horizontalAdvance(w->windowTitle()));
        QVERIFY(insideArea(area(), w));
        QVERIFY(wholePictureShown(viewOf(w)));
        const COXDIB* image = viewOf(w)->displayedImage();
        // The view must be at least as tall as the picture.
        QVERIFY(viewOf(w)->height() >= image->Height());
    }

    void theFirstClickDoesNotResize() {
        DocumentWindow* first = open(300, 200);
        // Opening a second window leaves first inactive, so the click must both activate it and
        // keep its geometry.
        open(200, 150);
        const QRect before = first->geometry();
        CBitmapEditView* view = viewOf(first);
        QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(20, 20));
        QApplication::processEvents();
        QCOMPARE(first->geometry(), before);
        QCOMPARE(area()->activeSubWindow(), first);
    }

    void newWindowsAndCascadeStayInsideTheArea() {
        QList<DocumentWindow*> windows;
        for (int i = 0; i < 12; ++i) {
            windows << open(500, 400);
            // The loop index is the failure message, so the window that first falls outside is
            // named.
            QVERIFY2(insideArea(area(), windows.back()), qPrintable(QString::number(i)));
        }
        // After this command every window must still lie inside the area and keep at least 240 x
        // 180.
        run(57650);
        for (DocumentWindow* w : windows) {
            QVERIFY(insideArea(area(), w));
            QVERIFY2(w->width() >= 240 && w->height() >= 180,
                     qPrintable(QString("%1 x %2").arg(w->width()).arg(w->height())));
        }
    }

    void zoomToFitAndActualSize() {
        DocumentWindow* w = open(4000, 3000);
        CBitmapEditView* view = viewOf(w);
        // At zoom 1.0 the 4000 x 3000 picture needs both scroll bars; the Ctrl+0 command run next
        // fits it and hides them.
        run(34902);
        QCOMPARE(view->viewport().zoom, 1.0);
        // The view's parent must be the EditViewPane that holds the scroll bars.
        auto* pane = qobject_cast<EditViewPane*>(view->parentWidget());
        QVERIFY(pane);
        QVERIFY(pane->horizontalBar()->isVisible() && pane->verticalBar()->isVisible());
        run(34901);
        QVERIFY(wholePictureShown(view));
        QVERIFY(!pane->horizontalBar()->isVisible() && !pane->verticalBar()->isVisible());
        QCOMPARE(window_->commands().find(34901)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_0));
        QCOMPARE(window_->commands().find(34902)->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_1));
    }

    void zoomKeysAndCtrlWheel() {
        DocumentWindow* small = open(200, 150);
        CBitmapEditView* view = viewOf(small);
        focusView(view);
        // The main keyboard's "-" zooms out like the keypad's; the window
        // shrinks with the picture, and grows again with Ctrl+wheel.
        QTest::keyClick(view, Qt::Key_Minus);
        // The main keyboard's minus alone must lower the zoom below 1.0.
        QVERIFY(view->viewport().zoom < 1.0);
        run(34902);
        sendWheel(view, QPoint(30, 30), QPoint(0, 120), Qt::ControlModifier);
        // From zoom 1.0 one Ctrl+wheel notch doubles the zoom, so the 200-wide window must grow to
        // at least 400.
        QCOMPARE(view->viewport().zoom, 2.0);
        QVERIFY(small->width() >= 400);
        // Polled, because the view reaches its new size after the window resize settles.
        QTRY_VERIFY(wholePictureShown(view));

        // On a picture larger than the window the point under the cursor stays.
        DocumentWindow* big = open(1600, 1200);
        view = viewOf(big);
        focusView(view);
        run(34902);
        const QPoint cursor(60, 40);
        const ImagePoint under = view->viewport().toImage(cursor.x(), cursor.y());
        sendWheel(view, cursor, QPoint(0, 120), Qt::ControlModifier);
        QCOMPARE(view->viewport().zoom, 2.0);
        const ImagePoint after = view->viewport().toImage(cursor.x(), cursor.y());
        // The image point under (60, 40) may move by at most one image pixel either way, allowing
        // for rounding.
        QVERIFY2(std::abs(after.x - under.x) <= 1 && std::abs(after.y - under.y) <= 1,
                 qPrintable(QString("%1,%2 -> %3,%4").arg(under.x).arg(under.y).arg(after.x).arg(after.y)));
    }

    void scrollBarsAndWheels() {
        DocumentWindow* w = open(4000, 3000);
        CBitmapEditView* view = viewOf(w);
        focusView(view);
        run(34902);
        auto* pane = qobject_cast<EditViewPane*>(view->parentWidget());
        // The bar sets the origin ...
        pane->horizontalBar()->setValue(500);
        // The origin is the negative of the scroll offset: bar value 500 gives originX -500.
        QCOMPARE(view->viewport().originX, -500);
        // ... and follows it.
        QTest::keyClick(view, Qt::Key_Right);
        // The Right key scrolls the view, and the bar must follow with value -originX, now greater
        // than 500.
        QCOMPARE(pane->horizontalBar()->value(), -view->viewport().originX);
        QVERIFY(pane->horizontalBar()->value() > 500);
        // The wheel moves a good part of the window per notch.
        const int y0 = view->viewport().originY;
        sendWheel(view, QPoint(50, 50), QPoint(0, -120), Qt::NoModifier);
        // One notch down must scroll at least a tenth of the view height; for example a 600-high
        // view needs 60 pixels.
        QVERIFY(y0 - view->viewport().originY >= view->height() / 10);
        // Shift+wheel and the tilt wheel scroll sideways.
        const Viewport before = view->viewport();
        // Shift turns a vertical notch into sideways scrolling: originX drops and originY stays.
        sendWheel(view, QPoint(50, 50), QPoint(0, -120), Qt::ShiftModifier);
        QVERIFY(view->viewport().originX < before.originX);
        QCOMPARE(view->viewport().originY, before.originY);
        const int x1 = view->viewport().originX;
        // A horizontal angle delta with no modifier also scrolls sideways.
        sendWheel(view, QPoint(50, 50), QPoint(-120, 0), Qt::NoModifier);
        QVERIFY(view->viewport().originX < x1);
        QCOMPARE(pane->verticalBar()->value(), -view->viewport().originY);
    }

    void windowMenuListsAndCyclesDocuments() {
        QList<DocumentWindow*> windows{open(100, 80), open(120, 90), open(140, 100)};
        QMenu* windowMenu = nullptr;
        for (QAction* a : window_->menuBar()->actions())
            if (a->text() == "&Window") windowMenu = a->menu();
        QVERIFY(windowMenu);
        // Emits aboutToShow without opening the menu, so its document list is filled as it would
        // be on opening.
        QMetaObject::invokeMethod(windowMenu, "aboutToShow");
        int listed = 0, checked = 0;
        for (QAction* a : windowMenu->actions())
            if (a->objectName().startsWith("windowList")) {
                ++listed;
                if (a->isChecked()) {
                    ++checked;
                    QVERIFY(a->text().contains(area()->activeSubWindow()->windowTitle()));
                }
            }
        QCOMPARE(listed, 3);
        QCOMPARE(checked, 1);
        // Ctrl+Tab three times visits every document and comes back.
        focusView(viewOf(windows.back()));
        QMdiSubWindow* start = area()->activeSubWindow();
        QSet<QMdiSubWindow*> seen{start};
        for (int i = 0; i < 3; ++i) {
            // The key goes to whichever widget has focus, as a user's key would; three presses
            // must visit three distinct windows and end at the start.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
            QApplication::processEvents();
            seen.insert(area()->activeSubWindow());
        }
        QCOMPARE(seen.size(), 3);
        QCOMPARE(area()->activeSubWindow(), start);
    }

    void ctrlWAsksAboutUnsavedChanges() {
        DocumentWindow* w = open(100, 80);
        focusView(viewOf(w));
        // The modified flag makes Ctrl+W ask; the handler cancels, so the window must stay open.
        w->document().setModified(true);
        QString question;
        whenShown([](QWidget* m) { return qobject_cast<QMessageBox*>(m) != nullptr; },
                  [&question](QWidget* m) {
                      auto* box = static_cast<QMessageBox*>(m);
                      question = box->text();
                      box->button(QMessageBox::Cancel)->click();
                  });
        QTest::keyClick(viewOf(w), Qt::Key_W, Qt::ControlModifier);
        // The message box shows through the event loop, so the question is polled for.
        QTRY_VERIFY(!question.isEmpty());
        QCOMPARE(area()->subWindowList().size(), 1);  // Cancel keeps it open
        w->document().setModified(false);
        focusView(viewOf(w));
        QTest::keyClick(viewOf(w), Qt::Key_W, Qt::ControlModifier);
        // Once unmodified, Ctrl+W closes the window with no question, leaving the area empty.
        QTRY_COMPARE(area()->subWindowList().size(), 0);
    }

    void mainTitleNamesTheDocumentOnce() {
        DocumentWindow* w = open(100, 80);
        const QString docTitle = w->windowTitle();
        QCOMPARE(window_->windowTitle(), "Pixmara - " + docTitle);
        w->showMaximized();
        QApplication::processEvents();
        QApplication::processEvents();
        const QString name = QString::fromStdString(fileTitleOf(w->document().path));
        // Maximized, the main title must still hold the file title exactly once.
        QCOMPARE(window_->windowTitle().count(name), 1);
        w->showNormal();
        QApplication::processEvents();
        QCOMPARE(window_->windowTitle(), "Pixmara - " + docTitle);
        // The title follows the document's window when it changes.
        w->setWindowTitle("renamed - Frame 1");
        QApplication::processEvents();
        QCOMPARE(window_->windowTitle(), QString("Pixmara - renamed - Frame 1"));
    }

    void ctrlShiftZRedoes() {
        DocumentWindow* w = open(60, 40);
        CBitmapEditView* view = viewOf(w);
        focusView(view);
        run(32775);  // Paint
        // Several moves before the press bring the cursor to image point (20, 20) where the stroke
        // is made.
        for (QPoint p : {at(view, 5, 5), at(view, 6, 5), at(view, 20, 20)}) hover(view, p);
        const double zoom = view->viewport().zoom;
        QTest::mousePress(view, Qt::LeftButton, {}, at(view, 20, 20));
        QTest::mouseRelease(view, Qt::LeftButton, {}, at(view, 20, 20));
        // Removes the brush preview drawn into the image, so paintedPixels counts only committed
        // paint.
        window_->painting().painter().previewOff();
        const int painted = test::paintedPixels(w->document().frames[0]->image);
        QVERIFY(painted > 0);
        // Ctrl+Z must remove every painted pixel, and Ctrl+Shift+Z below must bring back exactly
        // the same count with the zoom unchanged.
        QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
        window_->painting().painter().previewOff();
        QCOMPARE(test::paintedPixels(w->document().frames[0]->image), 0);
        QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        window_->painting().painter().previewOff();
        QCOMPARE(test::paintedPixels(w->document().frames[0]->image), painted);
        QCOMPARE(view->viewport().zoom, zoom);
    }

    void enterInTheOpacityBoxAddsNoLayer() {
        DocumentWindow* w = open(40, 30);
        focusView(viewOf(w));
        // This command must leave the layer window visible, as the next check requires.
        run(33640);
        auto* layers = window_->findChild<LayerWindow*>("LayerWindow");
        QVERIFY(layers && layers->isVisible());
        layers->findChild<QPushButton*>("new1787")->click();
        // The layer count after clicking new1787 is the baseline that Return must not change.
        const size_t count = w->document().frames[0]->layers.size();
        QVERIFY(count >= 1);
        QLineEdit* opacity = nullptr;
        // The last visible line edit in the layer window is taken as the opacity box.
        for (QLineEdit* e : layers->findChildren<QLineEdit*>())
            if (e->isVisible()) opacity = e;
        QVERIFY(opacity);
        opacity->setFocus();
        opacity->selectAll();
        QTest::keyClicks(opacity, "40");
        QTest::keyClick(opacity, Qt::Key_Return);
        QApplication::processEvents();
        // Return in the box must keep the typed 40 and leave the layer count unchanged.
        QCOMPARE(w->document().frames[0]->layers.size(), count);
        QCOMPARE(opacity->text(), QString("40"));
    }

    void goToFrameSelectsItsNumber() {
        GoToFrameDialog dialog;
        // The dialog takes 20 frames and the number 7 in; the number typed in the dialog must come
        // back in dialog.number.
        dialog.frameCount = 20;
        dialog.number = "7";
        QString selected;
        whenShown([](QWidget* m) { return m->objectName() == "dialog163"; },
                  [&selected](QWidget* m) {
                      auto* box = m->findChild<QSpinBox*>("edit1003");
                      // Lets the spin box finish selecting its text before the selection is read.
                      QApplication::processEvents();
                      selected = box->findChild<QLineEdit*>()->selectedText();
                      // Typing 12 replaces the selected 7, and Return accepts the dialog.
                      QTest::keyClicks(box, "12");
                      QTest::keyClick(box, Qt::Key_Return);
                  });
        QVERIFY(runGoToFrameWindow(dialog, window_));
        QCOMPARE(selected, QString("7"));
        QCOMPARE(dialog.number, std::string("12"));
    }

    void emptyToolbarsHideAndComeBack() {
        const QList<int> documentBars{129, 131, 133};
        // With no document, bars 129 and 131 start hidden.
        for (int id : {129, 131}) {
            auto* bar = window_->findChild<QToolBar*>(QString("toolbar%1").arg(id));
            QVERIFY(bar);
            QVERIFY2(bar->isHidden(), qPrintable(QString::number(id)));
        }
        // With no document the Image bar still offers "Browse Files", and only that.
        auto* imageBar = window_->findChild<QToolBar*>("toolbar133");
        QVERIFY(imageBar && !imageBar->isHidden());
        QStringList shown;
        for (QAction* a : imageBar->actions())
            if (!a->isSeparator() && a->isVisible()) shown << a->text();
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.front().startsWith("Browse"), qPrintable(shown.front()));
        open(40, 30);
        // Bars that now have a command to offer come back once the window settles.
        for (int id : documentBars) {
            auto* bar = window_->findChild<QToolBar*>(QString("toolbar%1").arg(id));
            auto offered = [bar] {
                const QList<QAction*> actions = bar->actions();
                return std::any_of(actions.begin(), actions.end(),
                                   [](QAction* a) { return !a->isSeparator() && a->isVisible(); });
            };
            // Each bar must be shown exactly when it has a visible action that is not a separator;
            // polled until the window settles.
            QTRY_VERIFY2(!bar->isHidden() == offered(), qPrintable(QString::number(id)));
        }
        QVERIFY(!window_->findChild<QToolBar*>("toolbar131")->isHidden());
        // The bar that only lends pictures is never listed.
        std::unique_ptr<QMenu> popup(window_->createPopupMenu());
        // Every visible entry that is not a separator must have a text, so a bar without a title
        // does not appear.
        for (QAction* a : popup->actions()) QVERIFY(a->isSeparator() || !a->isVisible() || !a->text().isEmpty());
    }

    void statusColourIsThePicturesUnderThePreview() {
        DocumentWindow* w = open(60, 40);
        CBitmapEditView* view = viewOf(w);
        focusView(view);
        run(32775);  // Paint
        window_->painting().painter().tools.previewSkip = 0;
        // Four moves alternate between x 21 and 20 (21, 20, 21, 20), ending over image point (20,
        // 20).
        for (int i = 0; i < 4; ++i) hover(view, at(view, 21 - i % 2, 20));
        const ImagePoint p{20, 20};
        // The preview is drawn into the picture under the cursor ...
        QVERIFY(!test::isWhite(*view->displayedImage(), p.x, p.y));
        // ... but the status line reads the picture itself.
        QVERIFY2(view->lastStatusText().contains("R:255 G:255 B:255"), qPrintable(view->lastStatusText()));
    }

    void fileDialogColumnsFitTheirTexts() {
        SettingsStore store;
        FileDialogRequest request;
        request.title = "Open";
        request.filter = "All Files (*.*)|*.*|";
        CXFileDialog dialog(request, store, window_);
        auto* tree = dialog.findChild<QTreeView*>("treeView");
        QVERIFY(tree);
        QHeaderView* header = tree->header();
        // At least four columns are required.
        QVERIFY(header->count() >= 4);
        QCOMPARE(header->sectionResizeMode(0), QHeaderView::Stretch);
        // The first column stretches and every other column sizes to its contents.
        for (int c = 1; c < header->count(); ++c) QCOMPARE(header->sectionResizeMode(c), QHeaderView::ResizeToContents);
    }
};

QTEST_MAIN(DocumentWindowsTest)
#include "DocumentWindowsTest.moc"
