#pragma once

// Errors that the code under an event handler reports instead of throwing them on. An exception
// must not unwind through the GUI toolkit's frames: the toolkit is built without exception
// support, so the objects of those frames would be left behind, half updated. While a reporter
// is set (the application object sets one) such an error goes to it and the code goes on;
// without one the error is thrown on to the caller. Used on the GUI thread only.

#include <exception>
#include <functional>

using TErrorReporter = std::function<void(std::exception_ptr error)>;

// An empty function removes the reporter.
void SetErrorReporter(TErrorReporter reporter);
// The reporter now set (empty when none), so that one set for a while can give way again.
TErrorReporter CurrentErrorReporter();

// Hands the error to the reporter, or rethrows it when there is none.
void ReportError(std::exception_ptr error);
