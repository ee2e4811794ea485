#include "platform/files/removed_on_signal.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstring>

namespace olt {

namespace {

// Every signal whose default action ends the program and that can be caught.
constexpr std::array kEndingSignals = {SIGHUP,  SIGINT,  SIGQUIT,   SIGTERM, SIGUSR1, SIGUSR2,
                                       SIGPIPE, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU};

// What the handler removes: a name short enough to keep in a fixed buffer.
int guardedFolder = -1;
char guardedName[64];
volatile sig_atomic_t guarding = 0;
struct sigaction previous[kEndingSignals.size()];
bool installed[kEndingSignals.size()];

void RemoveAndEnd(int signal) {
  if (guarding) ::unlinkat(guardedFolder, guardedName, 0);
  // The action is back to the default (SA_RESETHAND) and the signal not blocked (SA_NODEFER):
  // raising it ends the program as the signal would have.
  ::raise(signal);
}

}  // namespace

RemovedOnSignal::RemovedOnSignal() {
  sigemptyset(&blocked_);
  struct sigaction action {};
  action.sa_handler = RemoveAndEnd;
  action.sa_flags = SA_RESETHAND | SA_NODEFER;
  sigemptyset(&action.sa_mask);
  for (size_t i = 0; i < kEndingSignals.size(); ++i) {
    sigaddset(&blocked_, kEndingSignals[i]);
    installed[i] = false;
    if (::sigaction(kEndingSignals[i], nullptr, &previous[i]) != 0) continue;
    // An ignored signal (nohup) or one the program handles itself is left as it is.
    const bool byDefault =
        !(previous[i].sa_flags & SA_SIGINFO) && previous[i].sa_handler == SIG_DFL;
    if (byDefault) installed[i] = ::sigaction(kEndingSignals[i], &action, nullptr) == 0;
  }
}

RemovedOnSignal::~RemovedOnSignal() {
  Release();
  for (size_t i = 0; i < kEndingSignals.size(); ++i) {
    if (installed[i]) ::sigaction(kEndingSignals[i], &previous[i], nullptr);
  }
}

void RemovedOnSignal::Block() { ::sigprocmask(SIG_BLOCK, &blocked_, &previousMask_); }

void RemovedOnSignal::Unblock() { ::sigprocmask(SIG_SETMASK, &previousMask_, nullptr); }

void RemovedOnSignal::Keep(int folder, const char* name) {
  guardedFolder = folder;
  std::strncpy(guardedName, name, sizeof guardedName - 1);
  guardedName[sizeof guardedName - 1] = '\0';
  guarding = 1;
}

void RemovedOnSignal::Release() {
  Block();
  guarding = 0;
  Unblock();
}

}  // namespace olt
