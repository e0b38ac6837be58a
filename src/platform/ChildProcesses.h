#pragma once
// Work on many items at once in worker processes: workers share nothing
// with each other or the caller (documents, caches, libraries' state), and
// a crash stays in its worker. Each worker takes items one after another.
// What an item writes to the standard output and error reaches the caller
// whole, in the order of the items, whatever order they finish in.

#include <functional>
#include <string>

namespace pixmara::platform {

struct ChildResult {
    std::string out, err;  // what the child wrote to its standard output and error
    int status = 0;        // work's result (0 to 255), -1 when the child died of a signal
};

// Runs work(i) for i in 0..count-1 in at most `jobs` workers at a time.
// finished(i, result) is called in the caller for item 0, then 1, ... as
// soon as each and all before it have ended; an item whose worker died
// gives status -1. When no worker can be made, an item is done in this
// process instead, its streams caught the same way.
void runInChildren(size_t count, int jobs, const std::function<int(size_t item)>& work,
                   const std::function<void(size_t item, const ChildResult& result)>& finished);

// The number of processors this program may use (at least 1).
int processorCount();

}  // namespace pixmara::platform
