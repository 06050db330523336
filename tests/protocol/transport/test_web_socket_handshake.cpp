// The opening handshake without a socket: what the request names (the servers behind proxies and
// virtual hosts route by it) and which answers open the connection.
#include "protocol/transport/web_socket_handshake.h"

#include <QTest>

using namespace corvane::protocol;

// QTest pairs the slots by name: each row that request_data() or answer_data() adds makes one run
// of request() or answer(), which fetches the columns by the names they were added under. A
// renamed column therefore has to change in both slots.
class TestWebSocketHandshake : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void request_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QByteArray>("target");
        QTest::addColumn<QByteArray>("host");
        QTest::newRow("default ws port") << "ws://example.test/websocket" << QByteArray("/websocket")
                                         << QByteArray("example.test");
        // 443 is the default port of wss, so it must vanish from Host even though the URL spells
        // it out. The target has to keep %2B as written: decoded to a plus sign, it could be read
        // as a space in a query.
        QTest::newRow("default wss port") << "wss://example.test:443/websocket?auth=a%2Bb"
                                          << QByteArray("/websocket?auth=a%2Bb") << QByteArray("example.test");
        QTest::newRow("other port") << "ws://127.0.0.1:8080/websocket" << QByteArray("/websocket")
                                    << QByteArray("127.0.0.1:8080");
        // 80 is the default for ws only, so under wss it has to stay in Host.
        QTest::newRow("wss on port 80") << "wss://example.test:80/" << QByteArray("/") << QByteArray("example.test:80");
        // The URL has no path, yet the request line needs a target, so "/" is expected. The
        // address keeps its brackets in Host, which separates its colons from the one before the
        // port.
        QTest::newRow("IPv6") << "ws://[::1]:81" << QByteArray("/") << QByteArray("[::1]:81");
    }
    void request()
    {
        QFETCH(QString, url);
        QFETCH(QByteArray, target);
        QFETCH(QByteArray, host);
        const QByteArray key = WebSocketHandshake::newKey();
        // The protocol asks for a nonce of 16 bytes, sent as Base64.
        QCOMPARE(QByteArray::fromBase64(key).size(), 16);
        QVERIFY(key != WebSocketHandshake::newKey());
        const QByteArray request = WebSocketHandshake::request(QUrl(url), key);
        // The whole request is compared byte for byte, so the order and spelling of the headers
        // and the closing blank line are fixed here. A header added to the request fails every
        // row.
        QCOMPARE(request, "GET " + target + " HTTP/1.1\r\nHost: " + host +
                              "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: " + key +
                              "\r\nSec-WebSocket-Version: 13\r\n\r\n");
    }

    void answer_data()
    {
        // It is the Base64 of the SHA-1 over the key text followed by the protocol's fixed GUID,
        // so a change of the key in answer() means computing it anew.
        const QByteArray accept = "s3pPLMBiTxaQ9kYGzzhZRbK+xOo="; // for the key below
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<int>("status");
        using Outcome = WebSocketHandshake::Answer::Outcome;
        // Takes header lines without a final line break: the first CRLF it appends ends the last
        // header and the second makes the blank line.
        const auto ok = [&](const QByteArray &headers) {
            return "HTTP/1.1 101 Switching Protocols\r\n" + headers + "\r\n\r\n";
        };
        QTest::newRow("exact") << ok("Upgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Accept: " + accept)
                               << int(Outcome::accepted) << 101;
        QTest::newRow("tokens in any case, Connection listing several")
            << ok("upgrade: WebSocket\r\nCONNECTION: keep-alive,  upgrade\r\nsec-websocket-accept: " + accept)
            << int(Outcome::accepted) << 101;
        // Base64 is case-sensitive, so unlike the header names and tokens in the row above, this
        // value has to match exactly.
        QTest::newRow("accept of another case")
            << ok("Upgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Accept: " + accept.toLower())
            << int(Outcome::refused) << 101;
        QTest::newRow("no Connection token")
            << ok("Upgrade: websocket\r\nSec-WebSocket-Accept: " + accept) << int(Outcome::refused) << 101;
        // The request offers no extensions, so a server that picks one would send frames in a form
        // the client never agreed to.
        QTest::newRow("an extension nobody asked for")
            << ok("Upgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Accept: " + accept +
                  "\r\nSec-WebSocket-Extensions: permessage-deflate")
            << int(Outcome::refused) << 101;
        QTest::newRow("403") << QByteArray("HTTP/1.1 403 Forbidden\r\n\r\n") << int(Outcome::refused) << 403;
        QTest::newRow("not HTTP") << QByteArray("SSH-2.0-OpenSSH\r\n\r\n") << int(Outcome::refused) << 0;
        // Without the blank line the answer is unfinished, and the status stays 0 although the
        // status line itself is complete.
        QTest::newRow("half a header") << QByteArray("HTTP/1.1 101 Switching Protocols\r\nUpgr")
                                       << int(Outcome::incomplete) << 0;
    }
    void answer()
    {
        QFETCH(QByteArray, answer);
        QFETCH(int, outcome);
        QFETCH(int, status);
        const QByteArray key = "dGhlIHNhbXBsZSBub25jZQ==";
        // The first frames may follow the header in the same read.
        const auto result = WebSocketHandshake::readAnswer(answer + "\x81\x02hi", key);
        QCOMPARE(int(result.outcome), outcome);
        QCOMPARE(result.status, status);
        // The four appended bytes are a text frame holding "hi". They must not count in
        // headerSize, or the reader would lose the start of the frame stream.
        if (result.outcome == WebSocketHandshake::Answer::Outcome::accepted)
            QCOMPARE(result.headerSize, answer.size());
        else if (result.outcome == WebSocketHandshake::Answer::Outcome::refused)
            QVERIFY(!result.error.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestWebSocketHandshake)
#include "test_web_socket_handshake.moc"
