// The browser's thumbnail workers: pictures reduced to fit, unreadable
// files giving an empty thumbnail, new requests replacing those not yet
// started, and results of an older fill dropped.
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "batch/ui/ThumbnailLoader.h"

using namespace pixmara::ui;

// Tests of makeThumbnail and the ThumbnailLoader workers; dir_ holds the generated pictures for
// the whole run.
class ThumbnailLoaderTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

    // Writes a solid width x height picture only if no file of that name exists, so a reused name
    // keeps its first size; callers always pass the same size for a given name.
    QString picture(const QString& name, int width, int height) {
        QImage image(width, height, QImage::Format_RGB888);
        image.fill(QColor(200, 100, 50));
        const QString path = dir_.filePath(name);
        if (!QFile::exists(path)) image.save(path);
        return path;
    }

private slots:
    // makeThumbnail reports the source size in width and height and scales the image to fit the
    // bound with its aspect kept. 1024 x 768 in 100 x 100 gives 100 x 75, and 300 x 900 gives 33 x
    // 100 (100 * 300 / 900 = 33.3).
    void picturesAreReducedToFitOnly() {
        const struct {
            int width, height;
            QSize bound, made;
        } cases[] = {
            {1024, 768, {100, 100}, {100, 75}},
            {300, 900, {100, 100}, {33, 100}},
            {20, 10, {100, 100}, {20, 10}},   // never enlarged
            {64, 64, {0, 0}, {1, 1}},         // a cell with no room still gets a picture
        };
        for (const auto& c : cases) {
            const QString name = QString("p%1x%2.png").arg(c.width).arg(c.height);
            const Thumbnail t = makeThumbnail(picture(name, c.width, c.height), c.bound);
            QCOMPARE(t.width, c.width);
            QCOMPARE(t.height, c.height);
            QCOMPARE(t.image.size(), c.made);
            // The centre pixel must keep the source colour after scaling.
            QCOMPARE(t.image.pixelColor(t.image.width() / 2, t.image.height() / 2), QColor(200, 100, 50));
        }
        QFile junk(dir_.filePath("junk.png"));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("not a picture");
        junk.close();
        // A file with junk content, a missing file and a directory path must each give a null
        // image and a width of 0.
        for (const QString& path : {dir_.filePath("junk.png"), dir_.filePath("missing.bmp"), dir_.path() + "/"}) {
            const Thumbnail t = makeThumbnail(path, {64, 64});
            QVERIFY(t.image.isNull());
            QCOMPARE(t.width, 0);
        }
    }

    void aNewRequestReplacesTheOnesNotStarted() {
        // A single worker, so jobs run one at a time; each job's first field, 1, matches the
        // current fill.
        ThumbnailLoader loader(nullptr, 1);
        loader.setFill(1);
        QStringList made;
        connect(&loader, &ThumbnailLoader::thumbnailReady, this,
                [&made](int, const QString& name, const Thumbnail&) { made << name; });
        QSignalSpy progress(&loader, &ThumbnailLoader::progress);
        std::vector<ThumbnailJob> first;
        for (int i = 0; i < 6; ++i) {
            const QString name = QString("big%1.png").arg(i);
            first.push_back({1, i, name, picture(name, 1600, 1200), {80, 80}});
        }
        loader.request(first);
        const QString lastName = "small.png";
        loader.request({{1, 9, lastName, picture(lastName, 30, 30), {80, 80}}});
        // Polls until the loader reports idle, leaving time for the running job to finish.
        QTRY_VERIFY(loader.idle());
        // With one worker only the first job had started before the second request.
        QCOMPARE(made, (QStringList{"big0.png", "small.png"}));
        QVERIFY(!progress.isEmpty());
        const QList<QVariant> last = progress.last();
        // The final progress report has its first two arguments equal.
        QCOMPARE(last.at(0).toInt(), last.at(1).toInt());
    }

    void resultsOfAnOlderFillAreDropped() {
        // Two workers, so more than one fill-1 job can be running when the fill changes.
        ThumbnailLoader loader(nullptr, 2);
        loader.setFill(1);
        int ready = 0;
        connect(&loader, &ThumbnailLoader::thumbnailReady, this, [&ready](int, const QString&, const Thumbnail&) { ++ready; });
        loader.request({{1, 0, "a.png", picture("a.png", 1600, 1200), {80, 80}},
                        {1, 1, "b.png", picture("b.png", 1600, 1200), {80, 80}},
                        {1, 2, "c.png", picture("c.png", 1600, 1200), {80, 80}}});
        // From here only fill 2 counts: fill-1 results still arriving are discarded.
        loader.setFill(2);
        // A request for the old fill is ignored too.
        loader.request({{1, 3, "d.png", picture("d.png", 16, 16), {80, 80}}});
        QTRY_VERIFY(loader.idle());
        // No fill-1 result and no result of the late fill-1 request may be delivered.
        QCOMPARE(ready, 0);
        // The same picture requested under the current fill 2 is delivered.
        loader.request({{2, 0, "a.png", picture("a.png", 1600, 1200), {80, 80}}});
        QTRY_COMPARE(ready, 1);
    }
};

QTEST_MAIN(ThumbnailLoaderTest)
#include "ThumbnailLoaderTest.moc"
