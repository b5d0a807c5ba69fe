#pragma once

#include <exception>

// False for errors that are expected and not worth a report: a closed state holder asked to
// publish (a state error with exactly that message). The same words in another error are reported.
bool isReportable(std::exception_ptr error);
