#pragma once

#include "core/connectivity/connectivity_kind.h"
#include "core/errors/response_timeout_error.h"
#include "core/streams/value_stream.h"
#include "protocol/call_body.h"
#include "protocol/envelope.h"
#include "protocol/key_provider.h"
#include "protocol/streaming_status.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <chrono>
#include <exception>
#include <functional>
#include <map>
#include <memory>

class QNetworkAccessManager;
class QNetworkProxy;
class QTimer;

namespace corvane::protocol {

class EndpointHandle;
class WebSocketConnection;
struct Modules;

// The root endpoint client of the application server: endpoint calls over HTTP POST and the one
// streaming connection over WebSocket. One instance per process.
class Client : public QObject
{
    Q_OBJECT

public:
    // `baseUrl` must end with "/" (the provider normalises it).
    Client(QString baseUrl, std::shared_ptr<AuthenticationKeyProvider> keyProvider, QObject *parent = nullptr);
    ~Client() override;

    const QString &baseUrl() const { return m_baseUrl; }
    Modules &modules() { return *m_modules; }
    // The handle of a full endpoint name ("devices.deviceStatus"), or null.
    EndpointHandle *endpointNamed(const QString &fullName);

    // One call: POST {arguments…, "auth"?, "method"} to base URL + endpoint; only status 200
    // succeeds; a void result ignores the body. Failures are raised unchanged (and logged as
    // "Failed call: …" with the error's text).
    template<class T> QCoro::Task<T> callServerEndpoint(QString endpoint, QString method, CallArguments arguments)
    {
        try {
            QByteArray body = co_await post(endpoint, method, arguments);
            if constexpr (std::is_void_v<T>) {
                co_return;
            } else {
                co_return RootProtocol::deserialize<T>(parseJson(body));
            }
        } catch (...) {
            logFailedCall(endpoint, method, std::current_exception());
            throw;
        }
    }

    // The error a non-200 answer stands for: the server's typed error entity when the body is its
    // envelope, else ServerCallException with the whole body and the status.
    static std::exception_ptr errorFromBody(const QString &body, int status);

    // ---- the streaming connection ----

    // "ws"/"wss" for "http"/"https", path "/websocket", and the single query parameter "auth"
    // when a key is given (else the base URL's query stays).
    static QUrl streamingUrl(const QString &baseUrl, const std::optional<QString> &key);

    StreamingStatus streamingStatus() const;
    // A connection is being opened (its key is being read); no socket exists yet.
    bool isOpeningStreamingChannel() const { return m_opening; }
    // Opens the connection unless one exists; completes once the socket is open and the "ping"
    // command sent. Raises when the connection cannot be made.
    QCoro::Task<> openStreamingChannel();
    // Closes the sending side (waiting for it), forgets the socket, then waits 100 ms. Listeners
    // hear about it when the socket's reading ends. An opening still reading its key is called
    // off: it raises, and listeners hear of it.
    QCoro::Task<> closeStreamingChannel();
    // Drops the connection at once, without the closing handshake: after a wake-up from sleep the
    // peer has usually forgotten it, and waiting for its answer would only delay the next one.
    void abortStreamingChannel();
    // Sends the "auth" command on an open or opening connection; does nothing without one.
    void updateStreamingAuthKey(const std::optional<QString> &key);

    using StatusListener = std::function<void()>;
    // Listeners run synchronously, in the order they were added, on every status change; they
    // read streamingStatus(). Answers an id for removal.
    int addStreamingStatusListener(StatusListener listener);
    void removeStreamingStatusListener(int id);

    // Watches connectivity: losing it closes an open connection. The very first report is
    // dropped when it says "none" and comes within a second of attaching.
    void attachConnectivityWatcher(const ValueStream<ConnectivityKind> &connectivity);
    bool hasConnectivityWatcher() const { return m_connectivitySubscription.isActive(); }

    // Fixed in the product (20 s, 5 s); tests shorten them.
    void setConnectTimeout(std::chrono::milliseconds timeout) { m_connectTimeout = timeout; }
    // A call without a complete answer by then fails with ResponseTimeoutError.
    void setCallLimit(std::chrono::milliseconds limit) { m_callLimit = limit; }
    void setFirstMessageTimeout(std::chrono::milliseconds timeout) { m_firstMessageTimeout = timeout; }
    // Calls and the streaming connection go through this proxy instead of the one the system names
    // (which never serves loopback addresses); tests use it to put a proxy before the local server.
    void setProxy(const QNetworkProxy &proxy);

private:
    QCoro::Task<QByteArray> post(QString endpoint, QString method, CallArguments arguments);
    static void logFailedCall(const QString &endpoint, const QString &method, std::exception_ptr error);

    void sendCommand(const QString &command, const QByteArray &argsJson);
    void onFrame(WebSocketConnection *socket, const QString &text);
    void handleFrame(const QString &text);
    void onSocketClosed(WebSocketConnection *socket);
    void forgetSocket();
    void dropSocket(WebSocketConnection *socket);
    void cancelFirstMessageTimer();
    QCoro::Task<> closeSendingSide(QPointer<WebSocketConnection> socket);
    QCoro::Task<> onFirstMessageTimeout(QPointer<WebSocketConnection> socket);
    void onConnectivityReport(bool connected);
    void notifyStatusListeners();
    QString redacted(QString text) const;

    QString m_baseUrl;
    std::shared_ptr<AuthenticationKeyProvider> m_keyProvider;
    QNetworkAccessManager *m_network = nullptr;
    std::unique_ptr<Modules> m_modules;
    QHash<QString, EndpointHandle *> m_endpointLookup;
    std::chrono::milliseconds m_connectTimeout{20000};
    std::chrono::milliseconds m_callLimit{ResponseTimeoutError::callLimit};
    std::chrono::milliseconds m_firstMessageTimeout{5000};

    QPointer<WebSocketConnection> m_socket;
    bool m_opening = false;
    quint64 m_closeRequests = 0; // an opening started before the latest close is called off
    bool m_firstMessageReceived = false;
    bool m_disconnectOnLostConnectivity = false;
    QTimer *m_firstMessageTimer = nullptr;
    QList<QString> m_pendingFrames;
    std::optional<QString> m_streamingKey; // only to keep it out of error texts
    std::map<int, StatusListener> m_statusListeners;
    int m_nextListenerId = 1;
    Subscription m_connectivitySubscription;
    QElapsedTimer m_watcherAge;
    bool m_watcherFirstReport = true;
};

} // namespace corvane::protocol
