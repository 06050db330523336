#pragma once

#include "core/streams/value_stream.h"
#include "protocol/protocol_entity.h"

#include <QString>

#include <deque>
#include <functional>
#include <memory>

namespace corvane::protocol {

class Caller;

// One endpoint of a module: its full name ("devices.deviceStatus") and the stream of entities the
// server pushes to it. The stream takes one listener at a time; pushes that arrive while nobody
// listens are held, in order, until the first listener subscribes.
class EndpointHandle
{
public:
    using Listener = std::function<void(const ProtocolObject &)>;

    EndpointHandle(Caller &caller, QString name);
    virtual ~EndpointHandle();
    EndpointHandle(const EndpointHandle &) = delete;
    EndpointHandle &operator=(const EndpointHandle &) = delete;

    const QString &name() const { return m_name; }
    Caller &caller() const { return m_caller; }

    // Starts listening: held pushes are delivered at once, later ones as they come. `onDone` runs
    // when the stream is closed by reset(). Throws std::logic_error when the stream already had
    // its listener (a stream is listened to once; reset() gives a fresh one). Cancelling the
    // subscription drops later pushes until the next reset().
    [[nodiscard]] Subscription listen(Listener onData, std::function<void()> onDone = {});

    // Closes the current stream (its listener gets onDone) and puts a fresh one in its place.
    void reset();

    // A push from the server for this endpoint.
    void push(ProtocolObject value);

    bool hasListener() const;
    std::size_t heldCount() const;

private:
    struct Stream
    {
        std::deque<ProtocolObject> held;
        Listener onData;
        std::function<void()> onDone;
        bool listened = false;
        bool cancelled = false;
        bool closed = false;
    };

    Caller &m_caller;
    QString m_name;
    std::shared_ptr<Stream> m_stream;
};

} // namespace corvane::protocol
