/*
 * runInChildren forks up to jobs worker processes, each joined to the parent by two pipes. The
 * parent writes 64-bit item numbers on the orders pipe. The worker runs work with its standard
 * output and error caught in memory files, then answers with a ResultHeader followed by the caught
 * bytes. The parent polls the results pipes, keeps results in a map and hands them to finished in
 * item order. A worker whose pipe fails is stopped and its item reported with status -1. Closing a
 * worker's pipes ends its serve loop, and waitpid then collects it.
 */
#include "platform/ChildProcesses.h"

#include <poll.h>
#include <sched.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <map>
#include <thread>
#include <vector>

namespace pixmara::platform {

namespace {

// A worker process: it takes items one after another, so what it allocated
// for one is there for the next.
struct Worker {
    // -1 until started. item is the number sent to the worker while busy.
    pid_t pid = -1;
    int orders = -1;   // parent -> worker: item numbers
    int results = -1;  // worker -> parent: results
    bool busy = false;
    size_t item = 0;
};

// Written raw. Both ends run the same program after fork, so the layouts match. outSize, then
// errSize bytes follow it.
struct ResultHeader {
    uint64_t item;
    int64_t status;
    uint64_t outSize, errSize;
};

// Repeats partial writes and retries on EINTR; false on an error or a zero-byte write.
bool writeAll(int fd, const void* data, size_t size) {
    const char* at = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = write(fd, at, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        at += n;
        size -= size_t(n);
    }
    return true;
}

bool readAll(int fd, void* data, size_t size) {
    char* at = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t n = read(fd, at, size);
        if (n < 0 && errno == EINTR) continue;
        // A return of 0 is end of file: a closed pipe ends serve's loop and marks a dead worker in
        // the parent.
        if (n <= 0) return false;
        at += n;
        size -= size_t(n);
    }
    return true;
}

// Everything written to a memory file, from its start.
std::string contentsOf(int fd) {
    std::string text;
    // Seeking to the end gives the size; pread reads from offset 0 without seeking back. A short
    // read leaves the text empty.
    const off_t size = lseek(fd, 0, SEEK_END);
    if (size > 0) {
        text.resize(size_t(size));
        if (pread(fd, text.data(), text.size(), 0) != ssize_t(size)) text.clear();
    }
    return text;
}

// One item with the standard streams caught in memory files.
ChildResult runCaught(size_t item, const std::function<int(size_t)>& work) {
    ChildResult result;
    const int out = memfd_create("pixmara-out", 0), err = memfd_create("pixmara-err", 0);
    // The real streams are kept so they can be put back afterwards.
    const int savedOut = dup(STDOUT_FILENO), savedErr = dup(STDERR_FILENO);
    // Flushed before redirecting, so earlier buffered text goes to the real streams, and again
    // after work, so the item's text lands in the memory files.
    std::fflush(stdout);
    std::fflush(stderr);
    if (out >= 0) dup2(out, STDOUT_FILENO);
    if (err >= 0) dup2(err, STDERR_FILENO);
    // Masked like an exit status: -1 becomes 255 and 256 becomes 0.
    result.status = work(item) & 255;
    std::fflush(stdout);
    std::fflush(stderr);
    dup2(savedOut, STDOUT_FILENO);
    dup2(savedErr, STDERR_FILENO);
    for (int fd : {savedOut, savedErr}) close(fd);
    if (out >= 0) result.out = contentsOf(out), close(out);
    if (err >= 0) result.err = contentsOf(err), close(err);
    return result;
}

[[noreturn]] void serve(int orders, int results, const std::function<int(size_t)>& work) {
    uint64_t item = 0;
    // Ends when the parent closes the orders pipe (end of file), or when a reply cannot be
    // written.
    while (readAll(orders, &item, sizeof item)) {
        const ChildResult result = runCaught(size_t(item), work);
        const ResultHeader header{item, result.status, result.out.size(), result.err.size()};
        if (!writeAll(results, &header, sizeof header) || !writeAll(results, result.out.data(), result.out.size()) ||
            !writeAll(results, result.err.data(), result.err.size()))
            break;
    }
    // _exit skips the parent state copied by fork: no atexit handlers, no static destructors and
    // no second flush of stdio buffers.
    _exit(0);
}

bool startWorker(Worker& worker, const std::vector<Worker>& others, const std::function<int(size_t)>& work) {
    int orders[2], results[2];
    if (pipe(orders) != 0) return false;
    if (pipe(results) != 0) {
        close(orders[0]);
        close(orders[1]);
        return false;
    }
    // Buffered text of the parent would otherwise be written twice.
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t pid = fork();
    if (pid < 0) {
        for (int fd : {orders[0], orders[1], results[0], results[1]}) close(fd);
        return false;
    }
    if (pid == 0) {
        // The child drops the pipe ends it inherited from earlier workers. Otherwise those workers
        // would never see end of file when the parent closes its ends, and waitpid would wait on
        // them forever.
        for (const Worker& w : others)
            for (int fd : {w.orders, w.results})
                if (fd >= 0) close(fd);
        close(orders[1]);
        close(results[0]);
        serve(orders[0], results[1], work);
    }
    // With the child's ends closed here, a worker's death makes reads on its results pipe return
    // end of file.
    close(orders[0]);
    close(results[1]);
    worker = {pid, orders[1], results[0], false, 0};
    return true;
}

void stopWorker(Worker& worker) {
    for (int fd : {worker.orders, worker.results})
        if (fd >= 0) close(fd);
    int status = 0;
    // Waits for the worker to exit, which it does once its orders pipe is closed; EINTR is
    // retried.
    while (waitpid(worker.pid, &status, 0) < 0 && errno == EINTR) {
    }
    worker = {};
}

}  // namespace

int processorCount() {
    cpu_set_t set;
    CPU_ZERO(&set);
    // The affinity mask comes first, so a restricted process counts only the processors it may
    // use. hardware_concurrency is the fallback, and 1 the last resort.
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return CPU_COUNT(&set);
    const unsigned n = std::thread::hardware_concurrency();
    return n > 0 ? int(n) : 1;
}

void runInChildren(size_t count, int jobs, const std::function<int(size_t item)>& work,
                   const std::function<void(size_t item, const ChildResult& result)>& finished) {
    // Clamped to 1..count; e.g. count 3 and jobs 8 give 3. With count 0 nothing runs.
    jobs = std::max(1, std::min<int>(jobs, int(count)));
    std::vector<Worker> workers;
    // reported is the next item to hand to finished.
    std::map<size_t, ChildResult> ended;  // waiting for an earlier item to be reported
    size_t next = 0, reported = 0;

    while (reported < count) {
        // Idle workers take the next items; missing workers are made.
        while (next < count) {
            auto idle = std::find_if(workers.begin(), workers.end(), [](const Worker& w) { return !w.busy; });
            if (idle == workers.end()) {
                // No idle worker and the limit reached: no more items are handed out this round.
                if (int(workers.size()) >= jobs) break;
                Worker made;
                // The current workers are passed so the child can close their pipes.
                if (!startWorker(made, workers, work)) break;
                workers.push_back(made);
                // push_back may reallocate, so the iterator is taken again from end.
                idle = workers.end() - 1;
            }
            const uint64_t item = next;
            // On a failed write the worker is removed and next stays unchanged, so the same item
            // goes to another worker.
            if (!writeAll(idle->orders, &item, sizeof item)) {
                stopWorker(*idle);
                workers.erase(idle);
                continue;
            }
            idle->busy = true;
            idle->item = next++;
        }
        // No worker could be made: the item is done here.
        if (workers.empty() && next < count) {
            ended[next] = runCaught(next, work);
            ++next;
        }
        // Reports every consecutive result from reported on; e.g. with 2 and 3 ended and reported
        // at 1, nothing is reported until 1 arrives, then 1, 2 and 3 together.
        for (auto it = ended.find(reported); it != ended.end(); it = ended.find(reported)) {
            finished(reported, it->second);
            ended.erase(it);
            ++reported;
        }
        if (reported == count) break;
        if (workers.empty()) continue;

        std::vector<pollfd> watched;
        for (const Worker& w : workers) watched.push_back({w.results, POLLIN, 0});
        // Blocks until a results pipe can be read or has hung up. EINTR retries; any other error
        // leaves the loop and the workers are stopped.
        if (poll(watched.data(), watched.size(), -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        // Goes backwards so erasing a worker keeps watched[i] paired with workers[i] for the
        // indexes still to visit.
        for (size_t i = workers.size(); i-- > 0;) {
            // POLLHUP and POLLERR are included, so a dead worker gets read, fails and is removed.
            if (!(watched[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            Worker& w = workers[i];
            ResultHeader header{};
            ChildResult result;
            // An answer for any other item is treated like a dead worker.
            bool ok = readAll(w.results, &header, sizeof header) && header.item == w.item;
            if (ok) {
                result.status = int(header.status);
                result.out.resize(size_t(header.outSize));
                result.err.resize(size_t(header.errSize));
                ok = readAll(w.results, result.out.data(), result.out.size()) &&
                     readAll(w.results, result.err.data(), result.err.size());
            }
            if (!ok) {
                // The worker died in the middle of the item.
                result = {};
                result.status = -1;
                // Only a busy worker has an item outstanding; an idle one that hangs up is just
                // removed.
                if (w.busy) ended[w.item] = result;
                stopWorker(w);
                workers.erase(workers.begin() + ptrdiff_t(i));
                continue;
            }
            ended[w.item] = std::move(result);
            // Idle again; the next pass hands it a new item.
            w.busy = false;
        }
    }
    // Workers still present, idle after the last report or left by a poll error, are closed and
    // collected.
    for (Worker& w : workers) stopWorker(w);
}

}  // namespace pixmara::platform
