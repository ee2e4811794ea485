#include "backends/sdl/stop_signals.h"

#include <SDL.h>
#include <pthread.h>

#include <atomic>
#include <csignal>
#include <mutex>
#include <new>

#include "platform/signal_exit.h"

namespace olt {

namespace {

std::atomic<bool> serving{false};
std::atomic<int> pending{0};

sigset_t StopSet() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  return set;
}

[[noreturn]] void TakeSignals(sigset_t set) {
  while (true) {
    int signal = 0;
    if (sigwait(&set, &signal) != 0) continue;
    if (serving.load() && pending.exchange(signal) == 0) {
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      if (SDL_PushEvent(&quit) == 1) continue;
    }
    EndBySignal(signal);
  }
}

void* TakeStopSignals(void*) { TakeSignals(StopSet()); }

// The watcher only waits and pushes an event: a small stack is plenty, where the default (the
// stack limit, 8 MiB) may not fit under a tight memory limit.
constexpr size_t kWatcherStack = 64 * 1024;

}  // namespace

void StopSignals::Watch() {
  static std::once_flag started;
  std::call_once(started, [] {
    const sigset_t set = StopSet();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, kWatcherStack);
    // Detached: it waits in sigwait until the process ends.
    pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    pthread_t watcher;
    const int error = pthread_create(&watcher, &attributes, TakeStopSignals, nullptr);
    pthread_attr_destroy(&attributes);
    if (error != 0) {
      // No thread can be had: the memory (or the process table) is spent.
      pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
      throw std::bad_alloc();
    }
  });
}

void StopSignals::SetServing(bool on) { serving.store(on); }

int StopSignals::Pending() { return pending.load(); }

}  // namespace olt
