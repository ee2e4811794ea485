#include "backends/sdl/stop_signals.h"

#include <SDL.h>
#include <pthread.h>

#include <atomic>
#include <csignal>
#include <mutex>
#include <thread>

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

void TakeSignals(sigset_t set) {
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

}  // namespace

void StopSignals::Watch() {
  static std::once_flag started;
  std::call_once(started, [] {
    const sigset_t set = StopSet();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    // Detached: it waits in sigwait until the process ends.
    std::thread(TakeSignals, set).detach();
  });
}

void StopSignals::SetServing(bool on) { serving.store(on); }

int StopSignals::Pending() { return pending.load(); }

}  // namespace olt
