#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QUrl>

namespace corvane::protocol {

// The opening handshake of a client connection, without any socket.
struct WebSocketHandshake
{
    static constexpr qsizetype answerHeaderLimit = 16 * 1024;

    // The answer so far, judged.
    struct Answer
    {
        enum class Outcome { incomplete, accepted, refused };
        Outcome outcome = Outcome::incomplete;
        int status = 0;           // the HTTP status, once the status line is read
        QString error;            // why it was refused
        qsizetype headerSize = 0; // for accepted: the bytes after it are the first frames
    };

    // A fresh Sec-WebSocket-Key: 16 random bytes from the system's generator, in base64.
    static QByteArray newKey();
    static QByteArray acceptFor(const QByteArray &key);
    // GET of the URL's path and query, Host with the port unless it is the scheme's default.
    static QByteArray request(const QUrl &url, const QByteArray &key);
    // An answer that needs a 101, both upgrade tokens and exactly the accept value of `key`.
    static Answer readAnswer(QByteArrayView received, const QByteArray &key);
};

} // namespace corvane::protocol
