#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

namespace corvane {

// Ends a listener's subscription when it goes out of scope, and keeps the stream alive until
// then. Movable, not copyable.
class Subscription
{
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel)
        : m_cancel(std::move(cancel))
    {
    }
    Subscription(Subscription &&other) noexcept
        : m_cancel(std::exchange(other.m_cancel, {}))
    {
    }
    Subscription &operator=(Subscription &&other) noexcept
    {
        if (this != &other) {
            cancel();
            m_cancel = std::exchange(other.m_cancel, {});
        }
        return *this;
    }
    Subscription(const Subscription &) = delete;
    Subscription &operator=(const Subscription &) = delete;
    ~Subscription() { cancel(); }

    void cancel()
    {
        if (auto cancel = std::exchange(m_cancel, {}))
            cancel();
    }
    bool isActive() const { return static_cast<bool>(m_cancel); }

private:
    std::function<void()> m_cancel;
};

// A latest-value stream: it remembers the last value and replays it to every new listener.
// Copies share one underlying stream. Everything runs on the UI thread; no locking.
template<class T> class ValueStream
{
public:
    using Listener = std::function<void(const T &)>;

    ValueStream()
        : m_state(std::make_shared<State>())
    {
    }
    explicit ValueStream(T initial)
        : ValueStream()
    {
        m_state->value = std::move(initial);
    }

    void add(T value)
    {
        m_state->value = std::move(value);
        // Listeners may subscribe or cancel while being called: iterate over a snapshot of ids and
        // skip those cancelled meanwhile. The value is copied so a listener that adds again cannot
        // change what the remaining listeners of this round see.
        const T current = *m_state->value;
        std::vector<std::uint64_t> ids;
        ids.reserve(m_state->listeners.size());
        for (const auto &[id, _] : m_state->listeners)
            ids.push_back(id);
        auto state = m_state;
        for (auto id : ids) {
            auto it = state->listeners.find(id);
            if (it == state->listeners.end())
                continue;
            auto listener = it->second; // keep it alive even if it cancels itself
            listener(current);
        }
    }

    const std::optional<T> &value() const { return m_state->value; }
    bool hasValue() const { return m_state->value.has_value(); }
    std::size_t listenerCount() const { return m_state->listeners.size(); }

    // Called once each time the stream goes from no listener to one: lets a producer start work
    // only when somebody reads.
    void setOnFirstListener(std::function<void()> onFirst) { m_state->onFirstListener = std::move(onFirst); }

    [[nodiscard]] Subscription subscribe(Listener listener) const
    {
        auto state = m_state;
        const auto id = state->nextId++;
        state->listeners.emplace(id, std::move(listener));
        // A subscription keeps its stream alive, as a reader expects of `make().subscribe(...)`: a
        // combination read only through its subscription goes on until that subscription ends.
        Subscription subscription([state, id] { state->listeners.erase(id); });
        if (state->listeners.size() == 1 && state->onFirstListener) {
            auto onFirst = state->onFirstListener;
            onFirst();
        }
        if (state->value) {
            const T current = *state->value;
            auto it = state->listeners.find(id);
            if (it != state->listeners.end()) {
                auto l = it->second;
                l(current);
            }
        }
        return subscription;
    }

    // Keeps an object alive as long as this stream (used by combinators for their inputs).
    void retain(std::shared_ptr<void> object) const { m_state->retained.push_back(std::move(object)); }

    bool sameStreamAs(const ValueStream &other) const { return m_state == other.m_state; }

    // A handle that does not keep the stream alive.
    class Weak
    {
    public:
        std::optional<ValueStream> lock() const
        {
            if (auto s = m_state.lock())
                return ValueStream(std::move(s));
            return std::nullopt;
        }

    private:
        friend class ValueStream;
        std::weak_ptr<typename ValueStream::State> m_state;
    };
    Weak weak() const
    {
        Weak w;
        w.m_state = m_state;
        return w;
    }

private:
    struct State;
    explicit ValueStream(std::shared_ptr<State> state)
        : m_state(std::move(state))
    {
    }

    struct State
    {
        std::optional<T> value;
        std::map<std::uint64_t, Listener> listeners;
        std::uint64_t nextId = 0;
        std::function<void()> onFirstListener;
        std::vector<std::shared_ptr<void>> retained;
    };
    std::shared_ptr<State> m_state;
};

// Emits combine(a, b, …) with the latest value of every input, once every input has one.
template<class Combine, class... Ts> auto combineLatest(Combine combine, const ValueStream<Ts> &...inputs)
{
    using R = std::invoke_result_t<Combine, const Ts &...>;
    ValueStream<R> out;

    struct Holder
    {
        std::tuple<std::optional<Ts>...> latest;
        std::vector<Subscription> subscriptions;
    };
    auto holder = std::make_shared<Holder>();
    std::weak_ptr<Holder> weakHolder = holder;

    // The output owns its subscriptions to the inputs; the inputs' callbacks see the output only
    // weakly, so dropping the output ends the combination.
    auto emitIfComplete = [weakHolder, combine, weakOut = out.weak()]() {
        auto h = weakHolder.lock();
        auto o = weakOut.lock();
        if (!h || !o)
            return;
        const bool complete = std::apply([](const auto &...v) { return (v.has_value() && ...); }, h->latest);
        if (complete)
            o->add(std::apply([&](const auto &...v) { return combine(*v...); }, h->latest));
    };

    auto subscribeOne = [&]<std::size_t I>(std::integral_constant<std::size_t, I>, const auto &input) {
        holder->subscriptions.push_back(input.subscribe([weakHolder, emitIfComplete](const auto &value) {
            if (auto h = weakHolder.lock()) {
                std::get<I>(h->latest) = value;
                emitIfComplete();
            }
        }));
    };
    [&]<std::size_t... I>(std::index_sequence<I...>)
    {
        (subscribeOne(std::integral_constant<std::size_t, I>{}, inputs), ...);
    }
    (std::index_sequence_for<Ts...>{});

    out.retain(holder);
    return out;
}

} // namespace corvane
