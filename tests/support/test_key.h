#pragma once

#include "protocol/key_provider.h"

#include <QCoroTimer>

#include <chrono>
#include <optional>

namespace corvane::test {

// The key the client reads afresh for every call and streaming address: what the session store
// would answer at that moment, set by the test.
class TestKey : public protocol::AuthenticationKeyProvider
{
public:
    std::optional<QString> key;
    std::chrono::milliseconds delay{0}; // how long reading the key takes (a key store asked)
    int asked = 0;

    TestKey() = default;
    explicit TestKey(QString initial)
        : key(std::move(initial))
    {
    }

    QCoro::Task<std::optional<QString>> get() override
    {
        ++asked;
        if (delay.count() > 0)
            co_await QCoro::sleepFor(delay);
        // A copy: g++ 12 moves a member named in co_return, which would empty the key.
        std::optional<QString> current = key;
        co_return current;
    }
};

} // namespace corvane::test
