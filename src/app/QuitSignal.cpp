#include "app/QuitSignal.h"

#include <csignal>

namespace ws {

namespace {
// A signal handler may only set a flag of this kind.
volatile std::sig_atomic_t quitAsked = 0;
extern "C" void onQuitSignal(int) { quitAsked = 1; }
}  // namespace

void QuitSignal::install() {
  std::signal(SIGINT, onQuitSignal);
  std::signal(SIGTERM, onQuitSignal);
}

bool QuitSignal::received() { return quitAsked != 0; }

}  // namespace ws
