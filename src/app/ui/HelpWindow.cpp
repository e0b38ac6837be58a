/*
 * Shows a help dialog for a folder of HTML pages. A Contents tab lists the index page and the
 * pages it links to, a Search tab finds pages containing every typed word, and a browser pane
 * shows the page. Every list item carries its page's file name under kFileRole. Clicking or
 * activating an item in either list goes through openPage, which loads the page from the index's
 * folder; results from the search list also jump to the first query word.
 */
#include "app/ui/HelpWindow.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

namespace pixmara::ui {

namespace {

// The item data role holding a page's file name relative to the help folder.
constexpr int kFileRole = Qt::UserRole;

QString readText(const QString& path) {
    QFile file(path);
    // The manual's pages are small; anything larger is not one of them.
    if (!file.open(QIODevice::ReadOnly) || file.size() > 4 * 1024 * 1024) return {};
    return QString::fromUtf8(file.readAll());
}

QString pageTitle(const QString& html, const QString& fallback) {
    // The lazy match takes the first title element, which may span lines; without one the fallback
    // is used.
    static const QRegularExpression title(QStringLiteral("<title>(.*?)</title>"),
                                          QRegularExpression::CaseInsensitiveOption |
                                              QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = title.match(html);
    return m.hasMatch() ? m.captured(1).trimmed() : fallback;
}

}  // namespace

HelpWindow::HelpWindow(const QString& indexPath, QWidget* parent)
    : QDialog(parent), folder_(QFileInfo(indexPath).absolutePath()) {
    setObjectName(QStringLiteral("helpWindow"));
    setWindowTitle(QStringLiteral("Pixmara Help"));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    auto* layout = new QVBoxLayout(this);
    auto* splitter = new QSplitter(this);
    layout->addWidget(splitter);

    auto* tabs = new QTabWidget(splitter);
    contents_ = new QListWidget(tabs);
    contents_->setObjectName(QStringLiteral("helpContents"));
    tabs->addTab(contents_, QStringLiteral("Contents"));
    auto* searchPage = new QWidget(tabs);
    auto* searchLayout = new QVBoxLayout(searchPage);
    query_ = new QLineEdit(searchPage);
    query_->setObjectName(QStringLiteral("helpQuery"));
    query_->setPlaceholderText(QStringLiteral("Words to find"));
    auto* find = new QPushButton(QStringLiteral("Search"), searchPage);
    results_ = new QListWidget(searchPage);
    results_->setObjectName(QStringLiteral("helpResults"));
    searchLayout->addWidget(query_);
    searchLayout->addWidget(find);
    searchLayout->addWidget(results_);
    tabs->addTab(searchPage, QStringLiteral("Search"));

    browser_ = new QTextBrowser(splitter);
    browser_->setObjectName(QStringLiteral("helpBrowser"));
    browser_->setOpenExternalLinks(true);
    // Lets relative links and images in the pages resolve against the help folder.
    browser_->setSearchPaths({folder_});
    splitter->addWidget(tabs);
    splitter->addWidget(browser_);
    // The browser pane takes all extra width.
    splitter->setStretchFactor(1, 1);

    // The contents are the pages the first page links to, in its order.
    const QString index = readText(indexPath);
    auto* first = new QListWidgetItem(pageTitle(index, QStringLiteral("Contents")), contents_);
    first->setData(kFileRole, QFileInfo(indexPath).fileName());
    // Only links written exactly as <a href="name.html"> with a plain file name match. Links with
    // folders, anchors or further attributes stay out of the contents.
    static const QRegularExpression link(QStringLiteral("<a href=\"([A-Za-z0-9_-]+\\.html)\">(.*?)</a>"),
                                         QRegularExpression::DotMatchesEverythingOption);
    // Starting with the index's own name keeps it from being listed twice; a repeated link keeps
    // its first position.
    QStringList seen{QFileInfo(indexPath).fileName()};
    for (auto it = link.globalMatch(index); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (seen.contains(m.captured(1))) continue;
        seen << m.captured(1);
        // Markup inside the link text is stripped for the item label.
        auto* item = new QListWidgetItem(m.captured(2).remove(QRegularExpression(QStringLiteral("<[^>]*>"))), contents_);
        item->setData(kFileRole, m.captured(1));
    }

    auto open = [this](QListWidgetItem* item) {
        if (item) openPage(item->data(kFileRole).toString(), false);
    };
    auto openFound = [this](QListWidgetItem* item) {
        if (item) openPage(item->data(kFileRole).toString(), true);
    };
    connect(contents_, &QListWidget::itemActivated, this, open);
    connect(contents_, &QListWidget::itemClicked, this, open);
    connect(results_, &QListWidget::itemActivated, this, openFound);
    connect(results_, &QListWidget::itemClicked, this, openFound);
    auto runSearch = [this] { search(query_->text()); };
    connect(find, &QPushButton::clicked, this, runSearch);
    connect(query_, &QLineEdit::returnPressed, this, runSearch);

    browser_->setSource(QUrl::fromLocalFile(indexPath));
    resize(900, 640);
}

QStringList HelpWindow::contentsTitles() const {
    QStringList titles;
    for (int i = 0; i < contents_->count(); ++i) titles << contents_->item(i)->text();
    return titles;
}

QStringList HelpWindow::search(const QString& text) {
    results_->clear();
    // Words split on any whitespace; an empty query clears the results and returns an empty list.
    const QStringList words = text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    QStringList titles;
    if (words.isEmpty()) return titles;
    // Every .html file of the folder is searched in name order, not just the pages in the
    // contents.
    const QStringList pages = QDir(folder_).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
    for (const QString& page : pages) {
        const QString html = readText(QDir(folder_).filePath(page));
        QTextDocument document;
        // Matching runs on the rendered plain text, so words inside tags or attributes don't
        // count.
        document.setHtml(html);
        const QString plain = document.toPlainText();
        bool all = true;
        for (const QString& word : words) all = all && plain.contains(word, Qt::CaseInsensitive);
        if (!all) continue;
        const QString title = pageTitle(html, page);
        titles << title;
        // The returned titles and the result items are in the same order.
        auto* item = new QListWidgetItem(title, results_);
        item->setData(kFileRole, page);
    }
    return titles;
}

void HelpWindow::openPage(const QString& fileName, bool found) {
    browser_->setSource(QUrl::fromLocalFile(QDir(folder_).filePath(fileName)));
    // A page found by searching shows its first match.
    const QString words = query_->text().trimmed();
    // Only the first word of the query is looked for.
    if (found && !words.isEmpty()) browser_->find(words.split(' ').first());
}

}  // namespace pixmara::ui
