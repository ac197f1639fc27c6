#pragma once
// What the browser's C library lacks of the calls the app makes, put in front of the app's
// sources in the browser build only. A page starts no child processes (fork fails there), so
// the child's side of these calls is never reached.
#include <errno.h>
#include <unistd.h>

#ifdef __cplusplus
extern "C" {
#endif
static inline int close_range(unsigned int, unsigned int, int) {
  errno = ENOSYS;
  return -1;
}
#ifdef __cplusplus
}
#endif
