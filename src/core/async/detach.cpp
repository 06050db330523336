/*
 * Writes one warning for a failed task that no one awaits, naming it "(unnamed)" when the caller
 * gave no name.
 */
#include "core/async/detach.h"

#include "core/errors/error_text.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcDetach, "corvane.async")

namespace corvane::detail {

void logDetachedFailure(const QString &what, std::exception_ptr error)
{
    qCWarning(lcDetach).noquote() << "background task" << (what.isEmpty() ? QStringLiteral("(unnamed)") : what)
                                  << "failed:" << describeException(error);
}

} // namespace corvane::detail
