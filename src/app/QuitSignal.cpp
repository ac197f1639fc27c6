#include "app/QuitSignal.h"

#include <csignal>
#include <cstring>

namespace ws {

namespace {
// A signal handler may only set a flag of this kind: the signal's number, 0 before one.
volatile std::sig_atomic_t quitSignal = 0;
extern "C" void onQuitSignal(int signal) { quitSignal = signal; }
}  // namespace

void QuitSignal::install() {
  std::signal(SIGINT, onQuitSignal);
  std::signal(SIGTERM, onQuitSignal);
}

bool QuitSignal::received() { return quitSignal != 0; }

std::string QuitSignal::name() { return quitSignal != 0 ? strsignal(quitSignal) : ""; }

}  // namespace ws
