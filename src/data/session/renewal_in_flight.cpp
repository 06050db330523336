/*
 * Lets several coroutines share the outcome of one renewal, whether they start waiting before or
 * after it ends.
 */
#include "data/session/renewal_in_flight.h"

#include <QCoroSignal>

namespace corvane {

void RenewalInFlight::finish(std::exception_ptr error)
{
    // The outcome is stored before the signal, because resumed waiters read it at once.
    m_error = std::move(error);
    m_done = true;
    Q_EMIT finished();
}

QCoro::Task<> RenewalInFlight::wait()
{
    if (!m_done)
        co_await qCoro(this, &RenewalInFlight::finished);
    if (m_error)
        std::rethrow_exception(m_error);
}

} // namespace corvane
