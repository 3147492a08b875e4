#include "python/exit_gate.h"

#include <atomic>
#include <pthread.h>
#include <unistd.h>

namespace {

// Threads between EnterCore and ReturnedToPython (or their stop). Atomics
// rather than a lock: a lock held by another thread at a fork would stay held
// in the child forever.
std::atomic<int> Inside{0};
std::atomic<bool> Closed{false};
std::atomic<pthread_t> Closer{};

bool IsCloser() { return pthread_equal(Closer.load(), pthread_self()) != 0; }

void Left() {
    Inside.fetch_sub(1);
    Inside.notify_all();
}

// Only the forking thread lives on in the child, and it is on no way through
// the gate while it forks (it holds the interpreter's lock).
void ForgetOtherThreads() { Inside.store(0); }

const bool ForkHandled = pthread_atfork(nullptr, nullptr, ForgetOtherThreads) == 0;

}  // namespace

bool EnterCore() {
    static_cast<void>(ForkHandled);
    // Counted before the gate is looked at, and the closing thread sets the
    // gate before it counts (both sequentially consistent): either this thread
    // sees the gate closed, or the closing thread sees it inside and waits.
    Inside.fetch_add(1);
    if (!Closed.load() || IsCloser()) return true;
    Left();
    return false;
}

bool MayReturnToPython() {
    if (!Closed.load() || IsCloser()) return true;
    Left();
    return false;
}

void ReturnedToPython() { Left(); }

void CloseAtExit() {
    Closer.store(pthread_self());
    Closed.store(true);
    for (int inside = Inside.load(); inside != 0; inside = Inside.load()) Inside.wait(inside);
}

void StopThisThread() {
    for (;;) ::pause();
}
