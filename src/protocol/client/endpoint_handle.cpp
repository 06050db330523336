/*
 * Passes pushed entities to one listener at a time, holding the latest until one comes. The state
 * lives in a shared Stream that reset() replaces. Callbacks are copied or moved out before they
 * run, and a local pointer keeps the Stream alive, so a listener may cancel or reset from inside
 * its own call.
 */
#include "protocol/client/endpoint_handle.h"

#include <utility>

namespace corvane::protocol {

EndpointHandle::EndpointHandle(Caller &caller, QString name)
    : m_caller(caller)
    , m_name(std::move(name))
    , m_stream(std::make_shared<Stream>())
{
}

EndpointHandle::~EndpointHandle() = default;

Subscription EndpointHandle::listen(Listener onData, std::function<void()> onDone)
{
    if (m_stream->listened)
        reset();
    auto stream = m_stream;
    stream->listened = true;
    stream->onData = std::move(onData);
    stream->onDone = std::move(onDone);
    // Weak, so cancelling an old subscription after reset() leaves the new stream alone.
    std::weak_ptr<Stream> weak = stream;
    Subscription subscription([weak] {
        if (auto s = weak.lock()) {
            s->cancelled = true;
            s->onData = nullptr;
            s->onDone = nullptr;
            s->held.reset();
        }
    });
    if (std::optional<ProtocolObject> held = std::exchange(stream->held, std::nullopt)) {
        // A copy: the listener may cancel or reset while it runs.
        auto deliver = stream->onData;
        if (deliver)
            deliver(*held);
    }
    return subscription;
}

void EndpointHandle::reset()
{
    // The fresh stream is in place before onDone runs, so whatever onDone does through this handle
    // meets the new one.
    auto old = std::exchange(m_stream, std::make_shared<Stream>());
    if (old->closed)
        return;
    old->closed = true;
    old->held.reset();
    auto onDone = std::exchange(old->onDone, nullptr);
    old->onData = nullptr;
    if (onDone && !old->cancelled)
        onDone();
}

void EndpointHandle::push(ProtocolObject value)
{
    auto stream = m_stream;
    if (stream->closed || stream->cancelled)
        return;
    if (!stream->listened) {
        // Pushes A, B and C before listen() leave only C here.
        stream->held = std::move(value);
        return;
    }
    auto deliver = stream->onData;
    if (deliver)
        deliver(value);
}

bool EndpointHandle::hasListener() const
{
    // A cancel leaves listened set, so the next listen() still goes through reset().
    return m_stream->listened && !m_stream->cancelled;
}

std::size_t EndpointHandle::heldCount() const
{
    return m_stream->held ? 1 : 0;
}

} // namespace corvane::protocol
