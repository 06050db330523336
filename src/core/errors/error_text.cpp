/*
 * Extracts readable text from an exception_ptr by rethrowing it and catching what comes out.
 */
#include "core/errors/error_text.h"

#include <stdexcept>

namespace corvane {

QString describeException(std::exception_ptr error)
{
    // Rethrowing a null pointer is undefined behaviour.
    if (!error)
        return QStringLiteral("no error");
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown failure");
    }
}

} // namespace corvane
