#pragma once

#include "core/async/detach.h"
#include "core/streams/value_stream.h"

#include <memory>
#include <utility>

namespace corvane {

// A state container: takes events, emits immutable states. Views subscribe to `states()` and
// repaint; the current state is replayed to each new view.
//
// Handlers are coroutines. A handler that awaits must check `isClosed()` after resuming: the view
// that owned the container may have gone meanwhile (the container itself outlives that check
// because `add` keeps it alive through `shared_from_this` while a handler runs).
template<class State, class Event>
class Bloc : public std::enable_shared_from_this<Bloc<State, Event>>
{
public:
    explicit Bloc(State initial) : m_states(std::move(initial)) {}
    virtual ~Bloc() = default;
    Bloc(const Bloc &) = delete;
    Bloc &operator=(const Bloc &) = delete;

    const State &state() const { return *m_states.value(); }
    ValueStream<State> states() const { return m_states; }

    void add(Event event) { detach(run(this->shared_from_this(), std::move(event)), QStringLiteral("state container event")); }

    void close() { m_closed = true; }
    bool isClosed() const { return m_closed; }

protected:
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
