/*
 * Decodes and reduces thumbnails on a QThreadPool while all bookkeeping stays on the loader's own
 * thread. request fills a queue, and pump hands at most one job per worker to the pool. Each
 * worker posts its result back as a queued call to finished, which emits it and pumps again. Every
 * job is tagged with a fill number so results for an older table are dropped, and inFlight_ counts
 * started jobs of any fill.
 */
#include "batch/ui/ThumbnailLoader.h"

#include <QThread>
#include <algorithm>

#include "batch/BrowserPicture.h"
#include "image/ui/DibImage.h"

namespace pixmara::ui {

Thumbnail makeThumbnail(const QString& path, QSize bound) {
    Thumbnail thumbnail;
    const auto picture = readBrowserPicture(path.toStdString());
    if (!picture) return thumbnail;
    thumbnail.width = picture->Width();
    thumbnail.height = picture->Height();
    QImage image = qt::dibToQImage(*picture);
    if (image.isNull()) return thumbnail;
    // The picture's size is recorded even if conversion fails. The bound is raised to at least 1x1
    // so scaling never targets an empty size, and pictures already inside it keep their size.
    bound = bound.expandedTo(QSize(1, 1));
    if (image.width() > bound.width() || image.height() > bound.height())
        image = image.scaled(bound, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    thumbnail.image = std::move(image);
    return thumbnail;
}

ThumbnailLoader::ThumbnailLoader(QObject* parent, int workers) : QObject(parent) {
    // A count of zero or less takes the machine's ideal thread count, held between 1 and 4; idle
    // threads expire after 2 seconds.
    if (workers <= 0) workers = std::clamp(QThread::idealThreadCount(), 1, 4);
    pool_.setMaxThreadCount(workers);
    pool_.setExpiryTimeout(2000);
}

ThumbnailLoader::~ThumbnailLoader() {
    // Workers still running post their results to this object; those
    // posts die with it once the workers are done.
    queue_.clear();
    pool_.waitForDone();
}

void ThumbnailLoader::setFill(int fill) {
    if (fill == fill_) return;
    fill_ = fill;
    queue_.clear();
    running_.clear();  // still running, but their results will be dropped
    done_ = total_ = 0;
    // inFlight_ is left as it is, because those workers still occupy the pool.
    emit progress(0, 0);
}

void ThumbnailLoader::request(std::vector<ThumbnailJob> jobs) {
    queue_.clear();
    for (ThumbnailJob& job : jobs)
        if (job.fill == fill_ && !running_.contains(job.name)) queue_.push_back(std::move(job));
    done_ = 0;
    // Names already being made count toward the total, since their results will still arrive.
    // Example: with 2 running and 5 requested, 1 of them running, 4 are queued and the total is 6.
    total_ = int(queue_.size()) + int(running_.size());
    emit progress(done_, total_);
    pump();
}

void ThumbnailLoader::pump() {
    // One job per worker, so the queue stays ours to replace.
    while (!queue_.empty() && inFlight_ < pool_.maxThreadCount()) {
        ThumbnailJob job = std::move(queue_.front());
        queue_.pop_front();
        running_.insert(job.name);
        ++inFlight_;
        pool_.start([this, job] {
            const Thumbnail thumbnail = makeThumbnail(job.path, job.bound);
            // The job and result are copied into a queued call, so finished runs on the loader's
            // thread.
            QMetaObject::invokeMethod(this, [this, job, thumbnail] { finished(job, thumbnail); }, Qt::QueuedConnection);
        });
    }
}

void ThumbnailLoader::finished(const ThumbnailJob& job, const Thumbnail& thumbnail) {
    --inFlight_;
    if (job.fill == fill_) {
        running_.remove(job.name);
        // Capped so the count never passes the total.
        done_ = std::min(done_ + 1, total_);
        emit thumbnailReady(job.entry, job.name, thumbnail);
        emit progress(done_, total_);
    }
    pump();
}

}  // namespace pixmara::ui
