#pragma once
// The in-program help: the HTML manual in a browser pane, its contents (the
// pages the first page links to) and a search over every page.

#include <QDialog>
#include <QString>

class QLineEdit;
class QListWidget;
class QTextBrowser;

namespace pixmara::ui {

class HelpWindow : public QDialog {
    Q_OBJECT
public:
    // indexPath: the manual's first page.
    HelpWindow(const QString& indexPath, QWidget* parent);

    QTextBrowser* browser() const { return browser_; }
    // The pages that hold every word of the text, as their titles; the
    // search list shows them.
    QStringList search(const QString& text);
    QStringList contentsTitles() const;

private:
    void openPage(const QString& fileName, bool found);

    QString folder_;
    QTextBrowser* browser_;
    QListWidget* contents_;
    QListWidget* results_;
    QLineEdit* query_;
};

}  // namespace pixmara::ui
