// A broken pipe as a write error, and the end of the program held back while a save has its temporary file.
#include "base/program_signals.h"

#include <signal.h>

#include <atomic>
#include <mutex>

namespace base {

void settle_program_signals() { ::signal(SIGPIPE, SIG_IGN); }

void restore_default_signals() { ::signal(SIGPIPE, SIG_DFL); }

namespace {

constexpr int kHeldSignals[] = {SIGTERM, SIGINT, SIGHUP};
constexpr int kHeldCount = sizeof kHeldSignals / sizeof kHeldSignals[0];

// The signal that arrived while held, 0 for none. The handler does nothing but store it.
std::atomic<int> arrived{0};
static_assert(std::atomic<int>::is_always_lock_free, "the handler stores without a lock");

extern "C" void record_signal(int sig) { arrived.store(sig, std::memory_order_relaxed); }

// The holders alive and what the signals did before the first one came.
std::mutex holders_mutex;
int holders = 0;
struct sigaction before[kHeldCount];
bool replaced[kHeldCount];

}  // namespace

TerminationHeld::TerminationHeld() {
  std::lock_guard<std::mutex> lock(holders_mutex);
  if (holders++ > 0) return;
  arrived.store(0);
  struct sigaction held = {};
  held.sa_handler = record_signal;
  sigemptyset(&held.sa_mask);
  held.sa_flags = 0;  // no SA_RESTART: a write blocked on a pipe or terminal returns EINTR
  for (int i = 0; i < kHeldCount; ++i) {
    replaced[i] = false;
    if (::sigaction(kHeldSignals[i], nullptr, &before[i]) != 0) continue;
    // What the program ignores (a background job's SIGINT, nohup's SIGHUP) stays ignored.
    if (!(before[i].sa_flags & SA_SIGINFO) && before[i].sa_handler == SIG_IGN) continue;
    replaced[i] = ::sigaction(kHeldSignals[i], &held, nullptr) == 0;
  }
}

TerminationHeld::~TerminationHeld() {
  std::lock_guard<std::mutex> lock(holders_mutex);
  if (--holders > 0) return;
  for (int i = 0; i < kHeldCount; ++i)
    if (replaced[i]) ::sigaction(kHeldSignals[i], &before[i], nullptr);
  // The end that was asked for, now that nothing is left half written.
  if (int sig = arrived.exchange(0)) ::raise(sig);
}

bool termination_requested() { return arrived.load(std::memory_order_relaxed) != 0; }

}  // namespace base
