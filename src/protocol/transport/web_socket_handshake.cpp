/*
 * Builds the HTTP upgrade request of a client WebSocket and judges the server's answer to it. The
 * same key must go into request and readAnswer, because the answer is accepted only if it carries
 * the value acceptFor derives from that key. Nothing is kept between calls: readAnswer takes
 * everything received so far and is called again with more bytes while its outcome is incomplete.
 */
#include "protocol/transport/web_socket_handshake.h"

#include <QCryptographicHash>
#include <QList>
#include <QRandomGenerator>

namespace corvane::protocol {

namespace {

// Whether a comma-separated header value lists `token` (case-insensitive).
bool listsToken(QByteArrayView value, QByteArrayView token)
{
    for (const QByteArray &part : value.toByteArray().split(',')) {
        if (part.trimmed().compare(token, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

WebSocketHandshake::Answer refused(int status, QString error)
{
    return {WebSocketHandshake::Answer::Outcome::refused, status, std::move(error), 0};
}

} // namespace

QByteArray WebSocketHandshake::newKey()
{
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    return QByteArray(reinterpret_cast<const char *>(words), sizeof words).toBase64();
}

// Hashes the key's base64 text as sent, not the 16 bytes behind it, joined to the fixed GUID of
// the WebSocket protocol. The raw 20-byte digest is then encoded, giving 28 characters.
QByteArray WebSocketHandshake::acceptFor(const QByteArray &key)
{
    return QCryptographicHash::hash(key + QByteArrayLiteral("258EAFA5-E914-47DA-95CA-C5AB0DC85B11"),
                                    QCryptographicHash::Sha1)
        .toBase64();
}

QByteArray WebSocketHandshake::request(const QUrl &url, const QByteArray &key)
{
    QByteArray target = url.path(QUrl::FullyEncoded).toLatin1();
    if (target.isEmpty())
        target = "/";
    if (url.hasQuery())
        target += '?' + url.query(QUrl::FullyEncoded).toLatin1();
    const bool secure = url.scheme() == QLatin1String("wss");
    const int defaultPort = secure ? 443 : 80;
    QByteArray host = url.host(QUrl::FullyEncoded).toLatin1();
    // QUrl returns an IPv6 host without its brackets; they are put back so that its colons cannot
    // be confused with the one before the port.
    if (host.contains(':'))
        host = '[' + host + ']';
    // Inside this branch the URL names a port itself, so port() cannot return -1. For wss, 8443 is
    // appended and 443 is left out.
    if (url.port(defaultPort) != defaultPort)
        host += ':' + QByteArray::number(url.port());
    return "GET " + target + " HTTP/1.1\r\nHost: " + host +
           "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: " + key +
           "\r\nSec-WebSocket-Version: 13\r\n\r\n";
}

WebSocketHandshake::Answer WebSocketHandshake::readAnswer(QByteArrayView received, const QByteArray &key)
{
    // The search stops at the limit, so a header that ends beyond it is refused even if it arrived
    // in one piece. Bytes after the header are not examined.
    const qsizetype end = received.first(std::min(received.size(), answerHeaderLimit)).indexOf("\r\n\r\n");
    if (end < 0) {
        if (received.size() >= answerHeaderLimit)
            return refused(0, QStringLiteral("the server's answer to the upgrade has a header over 16 KiB"));
        return {};
    }
    // Splitting at the line feed leaves a carriage return on the lines, which the trimmed() calls
    // remove.
    const QList<QByteArray> lines = received.first(end).toByteArray().split('\n');
    const QByteArray statusLine = lines.value(0).trimmed();
    // "HTTP/1.1 101 Switching Protocols"
    const QList<QByteArray> parts = statusLine.split(' ');
    bool numeric = false;
    const int status = parts.size() >= 2 ? parts[1].toInt(&numeric) : 0;
    if (!statusLine.startsWith("HTTP/1.") || !numeric || status < 100 || status > 999)
        return refused(0, QStringLiteral("the server's answer to the upgrade is not HTTP"));
    if (status != 101) {
        const QString text = QString::fromLatin1(parts.mid(2).join(' ')).left(80);
        // The two-argument arg() fills both places in one pass, so a "%3" in the server's own text
        // is not taken for a placeholder.
        return refused(status,
                       QStringLiteral("the server answered the upgrade with HTTP %1 %2%3")
                           .arg(status)
                           .arg(text, status >= 300 && status < 400 ? QStringLiteral(" (not followed)") : QString()));
    }
    bool upgrade = false;
    bool connection = false;
    QByteArray accept;
    bool extension = false;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        // Refuses a line without a colon (-1) as well as one with an empty name (0).
        if (colon <= 0)
            return refused(status, QStringLiteral("the server's answer to the upgrade has a malformed header"));
        const QByteArrayView name = QByteArrayView(line).first(colon).trimmed();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name.compare("upgrade", Qt::CaseInsensitive) == 0)
            upgrade = upgrade || listsToken(value, "websocket");
        else if (name.compare("connection", Qt::CaseInsensitive) == 0)
            connection = connection || listsToken(value, "upgrade");
        else if (name.compare("sec-websocket-accept", Qt::CaseInsensitive) == 0)
            accept = value;
        else if (name.compare("sec-websocket-extensions", Qt::CaseInsensitive) == 0 ||
                 name.compare("sec-websocket-protocol", Qt::CaseInsensitive) == 0)
            extension = extension || !value.isEmpty();
    }
    if (!upgrade || !connection)
        return refused(status, QStringLiteral("the server's 101 answer lacks the upgrade tokens"));
    // The comparison is exact because case matters in base64.
    if (accept != acceptFor(key))
        return refused(status, QStringLiteral("the server's 101 answer has a wrong Sec-WebSocket-Accept"));
    // request() offers neither, so a non-empty choice would mean frames or content the client has
    // not agreed to.
    if (extension)
        return refused(status, QStringLiteral("the server chose an extension or subprotocol nobody asked for"));
    // The 4 skips the blank line's "\r\n\r\n", so headerSize points at the first byte after the
    // header.
    return {Answer::Outcome::accepted, status, {}, end + 4};
}

} // namespace corvane::protocol
