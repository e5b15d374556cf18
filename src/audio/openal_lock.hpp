// One lock for the OpenAL calls of a sound engine and of its streams' threads. OpenAL Soft keeps
// one error state per context, shared by every thread that calls into it, so an error made on
// one thread could be read by another thread's alGetError() and taken for its own: a song's
// feeder could make the game report a sound it played well as unplayable. A group of calls that
// is checked therefore runs under the lock together with its check, from an error state cleared
// first, and so does every call on a stream's thread: each error is read by the thread that
// made it. Calls on the game's thread that nobody checks need no lock; their errors are cleared
// away unread.
#pragma once

#include <AL/al.h>

#include <mutex>
#include <utility>

class OpenAlLock {
  public:
    // Runs calls under the lock, on an error state cleared first, and returns the first error
    // they made (AL_NO_ERROR when none).
    template <typename Calls> ALenum check(Calls&& calls) {
        const std::lock_guard lock(mutex_);
        alGetError();
        std::forward<Calls>(calls)();
        return alGetError();
    }

  private:
    std::mutex mutex_;
};
