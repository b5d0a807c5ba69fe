#include "support/test_child.h"

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#endif

void endWithTheTest(QProcess& process) {
#ifdef Q_OS_LINUX
  // Runs in the child between fork and exec; the signal comes when the thread that started it ends,
  // which for the tests is their main thread.
  process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
#else
  Q_UNUSED(process)
#endif
}
