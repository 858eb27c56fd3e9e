/*
 * Keeps one handler in a function-local static, created on first use. ReportInternalError passes
 * each report to that handler, or prints it to standard error when the handler is empty.
 */
#include "util/ErrorReporter.h"

#include <cstdio>
#include <utility>

namespace {
InternalErrorHandler& currentHandler()
{
    static InternalErrorHandler handler;
    return handler;
}
}  // namespace

void ReportInternalError(const std::string& caption, const std::string& text)
{
    if (currentHandler())
        currentHandler()(caption, text);
    else
        std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
}

InternalErrorHandler SetInternalErrorHandler(InternalErrorHandler handler)
{
    return std::exchange(currentHandler(), std::move(handler));
}
