#pragma once

#include <QCoro/QCoroTask>

#include <chrono>
#include <functional>

// Runs the body in the application's event loop, as the terminal runs, and gives its exit code.
// Benchmarks wait in this loop, never in a polling one, whose sleeps would count as time taken.
int runInEventLoop(const std::function<QCoro::Task<int>()>& body);

// Polls the condition between turns of the event loop, which runs freely meanwhile; false when it
// did not hold within the limit.
QCoro::Task<bool> eventually(std::function<bool()> done,
                             std::chrono::milliseconds limit = std::chrono::seconds(20),
                             std::chrono::milliseconds poll = std::chrono::milliseconds(1));

// VmRSS of this process in kB (Linux).
qint64 residentKb();
// Pss of this process in kB, from smaps_rollup (Linux).
qint64 proportionalKb();
// How many shared libraries this process maps (Linux).
int mappedLibraries();
// RssAnon, the part of VmRSS that is the process's own memory rather than pages of mapped files,
// which the system drops and reads again as other processes need memory (Linux).
qint64 privateResidentKb();
// What the heap has handed out and not taken back, in kB, and what it holds free between those
// blocks (glibc, all arenas): a leak grows the first, fragmentation only the second.
qint64 heapInUseKb();
qint64 heapFreeKb();
// VmHWM, the peak of VmRSS since the start or the last reset, in kB (Linux).
qint64 peakResidentKb();
void resetPeakResident();
