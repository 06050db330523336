#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <cstdint>

namespace corvane::protocol {

// Close codes the client sends or checks.
namespace web_socket_close {
inline constexpr quint16 normal = 1000;
inline constexpr quint16 goingAway = 1001;
inline constexpr quint16 protocolError = 1002;
inline constexpr quint16 noCode = 1005; // a close frame without a code (never sent)
inline constexpr quint16 invalidPayload = 1007;
inline constexpr quint16 messageTooBig = 1009;
} // namespace web_socket_close

enum class WebSocketOpcode : quint8 {
    continuation = 0x0,
    text = 0x1,
    binary = 0x2,
    close = 0x8,
    ping = 0x9,
    pong = 0xA,
};

// One complete message (reassembled from its fragments) or one control frame from the server.
struct WebSocketMessage
{
    enum class Kind { text, binary, ping, pong, close };
    Kind kind = Kind::text;
    QByteArray payload;    // for a close: its reason (UTF-8)
    quint16 closeCode = 0; // for a close: its code, or noCode

    bool operator==(const WebSocketMessage &) const = default;
};

// Validates UTF-8 one piece at a time, so a sequence split between fragments or reads is judged
// whole. Rejects overlong forms, surrogates and code points past U+10FFFF.
class Utf8Validator
{
public:
    // False once the bytes so far cannot begin valid UTF-8 (and from then on).
    bool feed(QByteArrayView bytes);
    // True when the bytes so far end on a character boundary.
    bool complete() const { return !m_failed && m_need == 0; }
    void reset() { *this = Utf8Validator(); }

private:
    int m_need = 0;
    quint8 m_low = 0x80;
    quint8 m_high = 0xBF;
    bool m_failed = false;
};

// Reads the server's side of a connection: frames in any split over any number of feeds. The
// first broken rule stops it for good with the close code the client answers it with.
class WebSocketFrameDecoder
{
public:
    static constexpr qsizetype defaultMessageLimit = 1024 * 1024;

    explicit WebSocketFrameDecoder(qsizetype messageLimit = defaultMessageLimit)
        : m_messageLimit(messageLimit)
    {
    }

    // Appends what `bytes` completes to `out`; false once a rule is broken (failureCode() says
    // which). A message over the limit fails when its size is known, before its bytes are kept.
    bool feed(QByteArrayView bytes, QList<WebSocketMessage> &out);

    bool failed() const { return m_failureCode != 0; }
    quint16 failureCode() const { return m_failureCode; }
    const QString &failureReason() const { return m_failureReason; }

private:
    enum class Step { done, needMore, failed };
    Step decodeOne(QList<WebSocketMessage> &out);
    Step fail(quint16 code, QString reason);
    Step control(WebSocketOpcode opcode, QByteArray payload, QList<WebSocketMessage> &out);

    qsizetype m_messageLimit;
    QByteArray m_buffer;
    qsizetype m_read = 0; // bytes of m_buffer already decoded
    bool m_inMessage = false;
    WebSocketMessage::Kind m_messageKind = WebSocketMessage::Kind::text;
    QByteArray m_message;
    Utf8Validator m_utf8;
    quint16 m_failureCode = 0;
    QString m_failureReason;
};

// One final client frame, masked with `mask` (the caller draws a fresh one per frame).
QByteArray encodeWebSocketFrame(WebSocketOpcode opcode, QByteArrayView payload, quint32 mask);
// A close frame's payload: the code (none for noCode) and a UTF-8 reason.
QByteArray webSocketClosePayload(quint16 code, QByteArrayView reason = {});
// Whether a server may send `code` in a close frame.
bool isValidWebSocketCloseCode(quint16 code);

} // namespace corvane::protocol
