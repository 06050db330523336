#pragma once

#include "core/async/detach.h"
#include "core/streams/value_stream.h"

#include <memory>
#include <utility>

namespace corvane {

// A state container: takes events, emits immutable states. Views subscribe to `states()` and
// repaint; the current state is replayed to each new view.
//
// Every container keeps to one contract:
//
// Making. The constructor is protected and only stores the parts. `make(parts…)` builds the
// container from explicit parts (tests use it) and starts what it does at birth (its first event,
// its subscriptions), which needs `shared_from_this` and so cannot run in the constructor.
// `create(…)` is `make` with the parts taken from the registry; it is what a screen calls, and it
// lets a missing registration throw.
//
// Closing. Whoever made the container (its screen, or the shell) calls `close()` when it lets go.
// `close()` is the one virtual close path: a container that holds more (a subscription, a timer)
// overrides it, lets that go, then calls its base's `close()`. Never hide it with a non-virtual
// function of the same name or add a second close operation. Closing twice is harmless.
//
// Events. The event type is a `std::variant` of event structs. `handle` visits it once, handing
// each alternative to the container's handler `QCoro::Task<> on(Alternative)`. A handler takes its
// event by value (a handler that waits outlives the visit) and is a coroutine even when it does
// not wait, so every event goes the same way.
//
// Waiting. A handler that awaits must check `isClosed()` after resuming: the view that owned the
// container may have gone meanwhile (the container itself outlives that check because `add` keeps
// it alive through `shared_from_this` while a handler runs).
//
// What a view may call: `state()`, `states()`, `close()` when it owns the container, and the
// container's helper operations, each a thin public method that adds exactly one event. `add`
// itself is the container's own.
template<class State, class Event> class Bloc : public std::enable_shared_from_this<Bloc<State, Event>>
{
public:
    virtual ~Bloc() = default;
    Bloc(const Bloc &) = delete;
    Bloc &operator=(const Bloc &) = delete;

    const State &state() const { return *m_states.value(); }
    ValueStream<State> states() const { return m_states; }

    virtual void close() { m_closed = true; }
    bool isClosed() const { return m_closed; }

protected:
    explicit Bloc(State initial)
        : m_states(std::move(initial))
    {
    }

    void add(Event event)
    {
        detach(run(this->shared_from_this(), std::move(event)), QStringLiteral("state container event"));
    }

    virtual QCoro::Task<> handle(Event event) = 0;

    void emitState(State next)
    {
        if (m_closed || next == state())
            return;
        m_states.add(std::move(next));
    }

private:
    static QCoro::Task<> run(std::shared_ptr<Bloc> self, Event event) { co_await self->handle(std::move(event)); }

    ValueStream<State> m_states;
    bool m_closed = false;
};

} // namespace corvane
