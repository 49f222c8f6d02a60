/*
 * Keeps one reporter for the whole process in a function-local static, created on first use, and
 * passes errors to it or rethrows them.
 */
#include "platform/base/ErrorReport.h"

#include <utility>

namespace {

TErrorReporter& Reporter()
{
    static TErrorReporter reporter;
    return reporter;
}

} // namespace

void SetErrorReporter(TErrorReporter reporter)
{
    Reporter() = std::move(reporter);
}

TErrorReporter CurrentErrorReporter()
{
    return Reporter();
}

void ReportError(std::exception_ptr error)
{
    if (!Reporter())
        std::rethrow_exception(std::move(error));
    Reporter()(std::move(error));
}
