#pragma once
// Makes the browser's thumbnails off the user-interface thread: a small
// pool of workers (one to four) decodes each file's first picture and
// reduces it to fit its cell. A new request replaces every request not yet
// started, so scrolling quickly only loads what ends up on screen; results
// of an older fill (another folder) are dropped when they arrive.

#include <QImage>
#include <QObject>
#include <QSet>
#include <QSize>
#include <QString>
#include <QThreadPool>
#include <deque>
#include <vector>

namespace pixmara::ui {

struct ThumbnailJob {
    int fill = 0;    // the table fill the entry belongs to
    int entry = 0;   // its place in the table
    QString name;    // its file name, the key of the finished thumbnail
    QString path;
    QSize bound;     // the thumbnail fits in this size (reduced only)
};

struct Thumbnail {
    QImage image;    // null when the file could not be read
    int width = 0, height = 0;  // the picture's own size
};

// Decodes the file's first picture and reduces it to fit `bound`.
Thumbnail makeThumbnail(const QString& path, QSize bound);

class ThumbnailLoader : public QObject {
    Q_OBJECT
public:
    explicit ThumbnailLoader(QObject* parent = nullptr, int workers = 0);
    ~ThumbnailLoader() override;

    int workerCount() const { return pool_.maxThreadCount(); }
    // Results of other fills are dropped from now on.
    void setFill(int fill);
    // Replaces the requests not yet started; names being made are skipped.
    void request(std::vector<ThumbnailJob> jobs);
    bool idle() const { return queue_.empty() && inFlight_ == 0; }

signals:
    void thumbnailReady(int entry, const QString& name, const Thumbnail& thumbnail);
    // Thumbnails of the current request made so far, of `total`.
    void progress(int done, int total);

private:
    void pump();
    void finished(const ThumbnailJob& job, const Thumbnail& thumbnail);

    QThreadPool pool_;
    std::deque<ThumbnailJob> queue_;
    QSet<QString> running_;  // names being made for the current fill
    int inFlight_ = 0;       // jobs handed to the pool, of any fill
    int fill_ = 0;
    int done_ = 0, total_ = 0;
};

}  // namespace pixmara::ui
