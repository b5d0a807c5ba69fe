#pragma once

#include <QProcess>

// Makes the program that the process starts end with the test: a test that aborts (a failed
// assertion's watchdog, a crash) runs no destructor, and a server left behind that shares the test's
// output keeps the test runner waiting on it until its timeout.
void endWithTheTest(QProcess& process);
