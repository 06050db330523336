#pragma once

#include <QObject>

#include <QCoroTask>

#include <exception>

namespace corvane {

// The one renewal of the session under way, which everyone who needs fresh tokens meanwhile waits
// for instead of starting another: with refresh-token rotation a second refresh with the same token
// is refused, and the refusal would sign the user out.
class RenewalInFlight : public QObject
{
    Q_OBJECT

public:
    void finish(std::exception_ptr error);
    // Returns when the renewal has ended; throws what it threw. The caller keeps this object alive
    // for the wait (a shared pointer in its frame).
    QCoro::Task<> wait();

Q_SIGNALS:
    void finished();

private:
    bool m_done = false;
    std::exception_ptr m_error;
};

} // namespace corvane
