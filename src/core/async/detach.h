#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QString>

#include <exception>

class QObject;

namespace corvane {

namespace detail {
void logDetachedFailure(const QString &what, std::exception_ptr error);

template<class T>
QCoro::Task<> runDetached(QCoro::Task<T> task, QString what)
{
    try {
        co_await std::move(task);
    } catch (...) {
        logDetachedFailure(what, std::current_exception());
    }
}
} // namespace detail

// Starts a task without waiting for it. Its result is dropped; a failure is logged, never lost.
// The task runs on; a QCoro task whose handle is dropped cleans itself up when it finishes.
template<class T>
void detach(QCoro::Task<T> &&task, const QString &what = {})
{
    detail::runDetached(std::move(task), what);
}

} // namespace corvane
