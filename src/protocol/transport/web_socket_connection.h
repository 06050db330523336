#pragma once

#include "protocol/transport/web_socket_frames.h"

#include <QByteArray>
#include <QNetworkProxy>
#include <QObject>
#include <QString>
#include <QUrl>

#include <chrono>

class QAbstractSocket;
class QTimer;

namespace corvane::protocol {

// One client WebSocket connection (ws or wss) on Qt's own TCP/TLS sockets, through the proxy the
// system names for the URL. Emits `ended` exactly once, whatever ends it, with errorString()
// saying why.
class WebSocketConnection : public QObject
{
    Q_OBJECT

public:
    enum class State { unconnected, connecting, open, closing, ended };

    static constexpr std::chrono::milliseconds closeLimit{2000};

    explicit WebSocketConnection(QObject *parent = nullptr);
    // A connection still open when it is deleted says it is going away (1001).
    ~WebSocketConnection() override;

    // DefaultProxy (the default) asks QNetworkProxyFactory with the http/https form of the URL.
    void setProxy(const QNetworkProxy &proxy) { m_proxy = proxy; }
    // A ping after `idle` without any frame; the connection ends when nothing comes within
    // `answer` of it (30 s and 10 s).
    void setPingTiming(std::chrono::milliseconds idle, std::chrono::milliseconds answer);

    void open(const QUrl &url);
    // Dropped unless the connection is open.
    void sendText(const QByteArray &utf8);
    // The closing handshake; the socket is aborted when the server has not closed within closeLimit.
    void close(quint16 code = web_socket_close::normal);
    // Ends the connection at once, without the closing handshake.
    void abort();

    State state() const { return m_state; }
    QString errorString() const { return m_error; }
    // The status of an answer to the upgrade other than 101; 0 otherwise.
    int httpStatus() const { return m_httpStatus; }
    QAbstractSocket *socket() const { return m_socket; }

Q_SIGNALS:
    void opened();
    void textReceived(const QString &text);
    void ended();

private:
    void onConnected();
    void onReadyRead();
    void readHandshake();
    void readFrames(QByteArrayView bytes);
    // False when the message ended the connection or started its close.
    bool handle(const WebSocketMessage &message);
    void sendFrame(WebSocketOpcode opcode, QByteArrayView payload);
    void startClose(quint16 code, const QString &reason);
    void finish(const QString &reason);
    void noteActivity();
    void onIdle();

    QNetworkProxy m_proxy{QNetworkProxy::DefaultProxy};
    QAbstractSocket *m_socket = nullptr;
    State m_state = State::unconnected;
    QUrl m_url;
    QByteArray m_key;
    QByteArray m_handshake;
    WebSocketFrameDecoder m_decoder;
    QString m_error;
    QString m_tlsError;
    int m_httpStatus = 0;
    QTimer *m_closeTimer = nullptr;
    QTimer *m_idleTimer = nullptr;
    bool m_pingSent = false;
    bool m_tunnelOpen = false;
    std::chrono::milliseconds m_idle{30000};
    std::chrono::milliseconds m_answer{10000};
};

} // namespace corvane::protocol
