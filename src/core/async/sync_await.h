#pragma once

#include <QCoroTask>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <exception>
#include <optional>
#include <stdexcept>
#include <type_traits>

namespace corvane {

class SyncAwaitTimeout : public std::runtime_error
{
public:
    SyncAwaitTimeout() : std::runtime_error("syncAwait: the task did not finish in time") {}
};

namespace detail {
template<class T>
struct SyncAwaitResult
{
    bool done = false;
    std::exception_ptr error;
    std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> value{};
};

template<class T>
QCoro::Task<> syncAwaitRunner(QCoro::Task<T> task, std::shared_ptr<SyncAwaitResult<T>> result,
                              QPointer<QEventLoop> loop)
{
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
        } else {
            result->value = co_await std::move(task);
        }
    } catch (...) {
        result->error = std::current_exception();
    }
    result->done = true;
    if (loop)
        loop->quit();
}
} // namespace detail

// Runs the event loop until the task finishes and returns its result or rethrows its failure.
// For tests and for the few places outside any coroutine; unlike QCoro::waitFor it does not hang
// when the task throws, and it gives up after the timeout.
template<class T>
T syncAwait(QCoro::Task<T> &&task, std::chrono::milliseconds timeout = std::chrono::seconds(30))
{
    QEventLoop loop;
    auto result = std::make_shared<detail::SyncAwaitResult<T>>();
    detail::syncAwaitRunner<T>(std::move(task), result, QPointer<QEventLoop>(&loop));
    if (!result->done) {
        QTimer timer;
        timer.setSingleShot(true);
        QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
        timer.start(timeout);
        loop.exec();
    }
    if (!result->done)
        throw SyncAwaitTimeout();
    if (result->error)
        std::rethrow_exception(result->error);
    if constexpr (!std::is_void_v<T>)
        return std::move(*result->value);
}

} // namespace corvane
