#pragma once

#include <functional>

namespace platform {

// Runs a job cut into shares that may be worked on in any order and on any thread:
// work(worker, share) once for each share 0 to shareCount - 1, where worker 0 is the caller's
// thread and 1 to threads - 1 are threads of their own (fewer when some cannot be started: the
// others take their shares), and finished(share) on the caller's thread for each share in turn,
// once it and every share before it are done. No share is begun more than `mostAhead` shares
// past the last one reported, so that what the shares hold for their reports needs room for
// that many at most. When finished returns false the job ends: no share is begun after it and
// none is reported. An exception thrown by work on any thread, or by finished, ends the job the
// same way and is thrown again here once every thread has ended.
void runInShares(int shareCount, int threads, int mostAhead,
                 const std::function<void(int worker, int share)>& work,
                 const std::function<bool(int share)>& finished);

} // namespace platform
