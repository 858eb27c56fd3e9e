#pragma once
// The one reporter of internal consistency errors. The program shows a system message box, tests
// record the calls, headless runs print to standard error. The caller then goes on with a neutral
// value, so play continues.

#include <functional>
#include <string>

using InternalErrorHandler = std::function<void(const std::string& caption, const std::string& text)>;

void ReportInternalError(const std::string& caption, const std::string& text);

// Installs a handler and returns the previous one. An empty handler restores the default, which
// prints "caption: text" to standard error.
InternalErrorHandler SetInternalErrorHandler(InternalErrorHandler handler);
