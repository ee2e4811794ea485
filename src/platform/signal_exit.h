#pragma once
#ifndef _WIN32
#include <pthread.h>
#endif

#include <csignal>
#include <cstdlib>

#include "platform/program_exit.h"

namespace olt {

// Ends the process by the signal's default action, as if it had never been caught, so that
// the shell that started the program sees which signal ended it (a shell loop stops on
// Ctrl-C). Where the default action does not end the process, it exits with 128 + the number.
[[noreturn]] inline void EndBySignal(int signal) {
  std::signal(signal, SIG_DFL);
#ifndef _WIN32
  // A signal taken by a thread of its own is blocked in the others.
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
  std::raise(signal);
#endif
  std::_Exit(ToInt(SignalStatus(signal)));
}

}  // namespace olt
