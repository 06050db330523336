#include "protocol/client/endpoint_handle.h"

#include <stdexcept>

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
    auto stream = m_stream;
    if (stream->listened)
        throw std::logic_error("The stream of endpoint " + m_name.toStdString() + " already has its listener");
    stream->listened = true;
    stream->onData = std::move(onData);
    stream->onDone = std::move(onDone);
    std::weak_ptr<Stream> weak = stream;
    Subscription subscription([weak] {
        if (auto s = weak.lock()) {
            s->cancelled = true;
            s->onData = nullptr;
            s->onDone = nullptr;
            s->held.clear();
        }
    });
    // The listener may cancel or reset while the held values are delivered.
    while (!stream->held.empty() && !stream->cancelled && !stream->closed) {
        ProtocolObject next = std::move(stream->held.front());
        stream->held.pop_front();
        auto deliver = stream->onData;
        if (deliver)
            deliver(next);
    }
    return subscription;
}

void EndpointHandle::reset()
{
    auto old = std::exchange(m_stream, std::make_shared<Stream>());
    if (old->closed)
        return;
    old->closed = true;
    old->held.clear();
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
        stream->held.push_back(std::move(value));
        return;
    }
    auto deliver = stream->onData;
    if (deliver)
        deliver(value);
}

bool EndpointHandle::hasListener() const
{
    return m_stream->listened && !m_stream->cancelled;
}

std::size_t EndpointHandle::heldCount() const
{
    return m_stream->held.size();
}

} // namespace corvane::protocol
