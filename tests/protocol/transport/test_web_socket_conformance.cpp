// The client's own WebSocket connection against an independent server (python3-websockets) and,
// for what no correct server sends, a raw socket server in the same script. Each case names what
// the client must do: the messages it hands over, the close code the peer sees, the error text.
#include "protocol/transport/web_socket_connection.h"
#include "protocol/transport/web_socket_peer.h"

#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QTest>

using namespace corvane;
using namespace corvane::protocol;
using namespace corvane::test;
using namespace std::chrono_literals;

namespace {

// Keeps the expected lists and failure messages short: a text over 16 characters is recorded by
// its length, so a message of 65536 characters shows up as "65536 chars".
QString summary(const QString &text)
{
    return text.size() <= 16 ? text : QStringLiteral("%1 chars").arg(text.size());
}

// One connection's life as the client saw it.
struct Run
{
    WebSocketConnection connection;
    QStringList received;
    // A count instead of a flag, so that an end reported twice is noticed.
    int ends = 0;
    bool opened = false;

    // The lambdas capture this Run, so it must stay at one address; with the connection as context
    // object, Qt drops the links when the connection goes.
    Run()
    {
        QObject::connect(&connection, &WebSocketConnection::textReceived, &connection,
                         [this](const QString &text) { received << summary(text); });
        QObject::connect(&connection, &WebSocketConnection::opened, &connection, [this] { opened = true; });
        QObject::connect(&connection, &WebSocketConnection::ended, &connection, [this] { ++ends; });
    }
};

// The folder is the working directory, so bare file names in the arguments land there. A missing
// program, more than 30 seconds or a non-zero exit code gives false.
bool runOpenssl(const QString &folder, const QStringList &arguments)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(QStringLiteral("openssl"), arguments);
    return process.waitForFinished(30000) && process.exitCode() == 0;
}

} // namespace

// Each test starts a peer process for a named case, lets a connection run against it until it ends
// or is deleted, then compares the client's view in Run with the lines the peer reports. A peer
// serves one test row, so no row inherits a connection from another. m_certs keeps the TLS files
// until the test object is destroyed.
class TestWebSocketConformance : public QObject
{
    Q_OBJECT

    QTemporaryDir m_certs;

    // A test authority `ca`, and a server certificate `name` it signs for `san`.
    bool makeAuthority(const QString &ca)
    {
        return runOpenssl(m_certs.path(),
                          {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                           "-keyout", ca + ".key", "-out", ca + ".pem", "-days", "2", "-subj",
                           "/CN=Corvane test authority " + ca, "-addext", "basicConstraints=critical,CA:TRUE",
                           "-addext", "keyUsage=critical,keyCertSign,cRLSign"});
    }
    bool makeServer(const QString &name, const QString &ca, const QString &san)
    {
        // The address or name the client checks goes into an extension file, because x509 -req
        // takes the extensions from there at signing.
        QFile ext(m_certs.filePath(name + ".ext"));
        if (!ext.open(QIODevice::WriteOnly))
            return false;
        ext.write(("subjectAltName=" + san + "\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n").toUtf8());
        // openssl reads this file next, so the buffered text has to be on disk by now.
        ext.close();
        // The request has to exist before it can be signed, and && stops here if it could not be
        // made. -CAcreateserial makes the authority's serial file when there is none yet.
        return runOpenssl(m_certs.path(), {"req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                                           "-keyout", name + ".key", "-out", name + ".csr", "-subj", "/CN=" + name}) &&
               runOpenssl(m_certs.path(),
                          {"x509", "-req", "-in", name + ".csr", "-CA", ca + ".pem", "-CAkey", ca + ".key",
                           "-CAcreateserial", "-out", name + ".pem", "-days", "2", "-extfile", name + ".ext"});
    }

private Q_SLOTS:
    // QtTest runs this first, and a skip here skips the whole class, so a machine without the
    // Python peer reports no failures.
    void initTestCase()
    {
        if (WebSocketPeer::python().isEmpty())
            QSKIP("needs python3 with python3-websockets (scripts/install-deps.sh)");
        QProcess probe;
        probe.start(WebSocketPeer::python(), {QStringLiteral("-c"), QStringLiteral("import websockets")});
        if (!probe.waitForFinished(20000) || probe.exitCode() != 0)
            QSKIP("needs python3-websockets (scripts/install-deps.sh)");
    }

    // `error` is a fragment that the client's error text must contain, while the lists must match
    // in full and in order. `status` stays 0 unless the server refused the upgrade with an HTTP
    // status other than 101.
    void frames_data()
    {
        QTest::addColumn<QString>("peerCase");
        QTest::addColumn<int>("pingMs"); // 0: the product's idle time
        QTest::addColumn<QStringList>("received");
        QTest::addColumn<QStringList>("peerSaw");
        QTest::addColumn<QString>("error");
        QTest::addColumn<int>("status");

        const QStringList none;
        const QStringList normal{"close 1000"};
        const QString closed = QStringLiteral("the server closed the connection (code 1000)");
        const QStringList twenty = [] {
            QStringList all;
            for (int i = 0; i < 20; ++i)
                all << QStringLiteral("m%1").arg(i);
            return all;
        }();
        // python3-websockets
        QTest::newRow("fragmented text") << "fragmented" << 0 << QStringList{"Hello world"} << normal << closed << 0;
        // These sizes sit on the edges of the three length encodings: 125 is the last that fits
        // the 7-bit field, 126 to 65535 use 16 bits, and 65536 needs 64 bits.
        QTest::newRow("125, 126, 65535, 65536 bytes")
            << "sizes" << 0 << QStringList{"125 chars", "126 chars", "65535 chars", "65536 chars"} << normal << closed
            << 0;
        QTest::newRow("over 1 MiB") << "over-limit" << 0 << none << QStringList{"close 1009"}
                                    << "a message over 1048576 bytes (close code 1009)" << 0;
        QTest::newRow("close with a code, answered")
            << "close-with-code" << 0 << QStringList{"bye soon"} << QStringList{"close 4000"}
            << "the server closed the connection (code 4000: maintenance)" << 0;
        QTest::newRow("quiet server answers the ping")
            << "idle" << 300 << QStringList{"still here"} << normal << closed << 0;
        // raw frames
        QTest::newRow("ping inside a fragmented message") << "raw-ping-inside-fragments" << 0 << QStringList{"Hello"}
                                                          << QStringList{"pong p1", "close 1000"} << closed << 0;
        // é is the two bytes C3 A9, so a check of each fragment by itself could reject valid text.
        QTest::newRow("valid UTF-8 split across fragments")
            << "raw-valid-utf8-split" << 0 << QStringList{QStringLiteral("café")} << normal << closed << 0;
        QTest::newRow("invalid UTF-8") << "raw-invalid-utf8" << 0 << none << QStringList{"close 1007"}
                                       << "not UTF-8 (close code 1007)" << 0;
        QTest::newRow("invalid UTF-8 split across fragments")
            << "raw-invalid-utf8-split" << 0 << none << QStringList{"close 1007"} << "not UTF-8 (close code 1007)" << 0;
        // Masking belongs to frames from client to server, so a masked one from the server is a
        // protocol error, 1002.
        QTest::newRow("masked server frame") << "raw-masked" << 0 << none << QStringList{"close 1002"}
                                             << "the server masked a frame (close code 1002)" << 0;
        QTest::newRow("reserved bit") << "raw-reserved-bit" << 0 << none << QStringList{"close 1002"}
                                      << "a reserved bit is set (close code 1002)" << 0;
        QTest::newRow("unknown opcode") << "raw-unknown-opcode" << 0 << none << QStringList{"close 1002"}
                                        << "unknown opcode 3 (close code 1002)" << 0;
        QTest::newRow("over-long control frame") << "raw-long-control" << 0 << none << QStringList{"close 1002"}
                                                 << "a control frame over 125 bytes (close code 1002)" << 0;
        QTest::newRow("fragmented control frame")
            << "raw-fragmented-control" << 0 << none << QStringList{"close 1002"} << "a fragmented control frame" << 0;
        QTest::newRow("continuation without a start")
            << "raw-lone-continuation" << 0 << none << QStringList{"close 1002"}
            << "a continuation without a message (close code 1002)" << 0;
        QTest::newRow("new start inside a message")
            << "raw-start-inside-message" << 0 << none << QStringList{"close 1002"}
            << "a new message inside a fragmented one (close code 1002)" << 0;
        QTest::newRow("64-bit length with its top bit")
            << "raw-top-bit-length" << 0 << none << QStringList{"close 1002"} << "top bit set" << 0;
        // The size has to be judged from the frame header: waiting for the payload would never
        // end, because it does not come.
        QTest::newRow("over 1 MiB announced, never sent")
            << "raw-over-limit-header" << 0 << none << QStringList{"close 1009"} << "(close code 1009)" << 0;
        // Headers and payloads arrive cut apart, so the parser has to keep a partial frame between
        // reads, and the ping p2 must still get its pong.
        QTest::newRow("one byte at a time") << "raw-one-byte-at-a-time" << 0 << QStringList{"200 chars", "done"}
                                            << QStringList{"pong p2", "close 1000"} << closed << 0;
        // Frames can arrive in the same read as the 101 answer, so bytes after the HTTP header
        // must go on to the frame parser.
        QTest::newRow("twenty frames in one write (with the 101)")
            << "raw-twenty-frames" << 0 << twenty << normal << closed << 0;
        QTest::newRow("unsolicited pong ignored")
            << "raw-unsolicited-pong" << 0 << QStringList{"after pong"} << normal << closed << 0;
        // The peer sees eof without a close frame: after a ping unanswered for 300 ms the client
        // drops the connection, with no closing handshake.
        QTest::newRow("no frame after a ping") << "raw-silent" << 300 << none << QStringList{"ping", "eof"}
                                               << "no frame from the server within 0.3 s of a ping" << 0;
        // answers to the upgrade
        QTest::newRow("200") << "raw-http-200" << 0 << none << none << "HTTP 200" << 200;
        QTest::newRow("302 with a Location, not followed")
            << "raw-http-302" << 0 << none << none << "HTTP 302 Found (not followed)" << 302;
        QTest::newRow("401") << "raw-http-401" << 0 << none << none << "HTTP 401" << 401;
        QTest::newRow("wrong Sec-WebSocket-Accept")
            << "raw-wrong-accept" << 0 << none << none << "wrong Sec-WebSocket-Accept" << 0;
        QTest::newRow("101 without the Upgrade token")
            << "raw-no-upgrade-token" << 0 << none << none << "lacks the upgrade tokens" << 0;
        QTest::newRow("header that never ends") << "raw-endless-header" << 0 << none << none << "over 16 KiB" << 0;
    }

    void frames()
    {
        QFETCH(QString, peerCase);
        QFETCH(int, pingMs);
        QFETCH(QStringList, received);
        QFETCH(QStringList, peerSaw);
        QFETCH(QString, error);
        QFETCH(int, status);

        WebSocketPeer peer;
        auto environment = QProcessEnvironment::systemEnvironment();
        // An idle time well above the 300 ms ping timing of the quiet-server row, so that a ping
        // and its answer fall inside the silence.
        environment.insert(QStringLiteral("PEER_IDLE_SECONDS"), QStringLiteral("1.5"));
        const QString why = peer.start(peerCase, {}, environment);
        QVERIFY2(why.isEmpty(), qPrintable(why));

        Run run;
        if (pingMs > 0)
            run.connection.setPingTiming(std::chrono::milliseconds(pingMs), std::chrono::milliseconds(pingMs));
        // %2B is an encoded plus sign. It must reach the server as written, which the request line
        // below checks; a decoded + could be read as a space.
        run.connection.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/websocket?auth=k%2B1").arg(peer.port())));
        QTRY_COMPARE_WITH_TIMEOUT(run.ends, 1, 20000);
        QStringList saw = peer.finish();
        // The raw server also names the request it got.
        for (const QString &line : std::as_const(saw)) {
            if (line.startsWith(QLatin1String("request ")))
                QCOMPARE(line, QStringLiteral("request GET /websocket?auth=k%2B1 HTTP/1.1"));
            if (line.startsWith(QLatin1String("host ")))
                QCOMPARE(line, QStringLiteral("host 127.0.0.1:%1").arg(peer.port()));
        }
        saw.removeIf([](const QString &line) { return line.startsWith("request ") || line.startsWith("host "); });

        QCOMPARE(run.received, received);
        QVERIFY2(saw == peerSaw, qPrintable(saw.join(" | ") + " / " + peer.errors().right(600)));
        QVERIFY2(run.connection.errorString().contains(error), qPrintable(run.connection.errorString()));
        QCOMPARE(run.connection.httpStatus(), status);
        QCOMPARE(run.connection.state(), WebSocketConnection::State::ended);
        // Lets the event loop run a little longer, so that a late second `ended` would be counted.
        QTest::qWait(50);
        QCOMPARE(run.ends, 1); // reported once
    }

    // Our own close: 1000 and the closing handshake, 1001 when the connection is deleted while open
    // (the program goes away), and an abort when the server leaves the handshake unfinished.
    void ourClose_data()
    {
        QTest::addColumn<QString>("peerCase");
        QTest::addColumn<bool>("deleteIt");
        QTest::addColumn<QStringList>("peerSaw");
        QTest::newRow("close") << "wait-for-close" << false << QStringList{"close 1000"};
        QTest::newRow("going away") << "wait-for-close" << true << QStringList{"close 1001"};
        // close 1000 followed by eof is the abort: the server got the close frame, sent no answer,
        // and then saw the connection drop.
        QTest::newRow("server never finishes") << "raw-ignores-close" << false << QStringList{"close 1000", "eof"};
    }
    void ourClose()
    {
        QFETCH(QString, peerCase);
        QFETCH(bool, deleteIt);
        QFETCH(QStringList, peerSaw);
        WebSocketPeer peer;
        const QString why = peer.start(peerCase);
        QVERIFY2(why.isEmpty(), qPrintable(why));
        auto run = std::make_unique<Run>();
        run->connection.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/websocket").arg(peer.port())));
        // The greeting proves that the connection is open on both sides; closing earlier would
        // test an unfinished handshake instead.
        QTRY_COMPARE_WITH_TIMEOUT(run->received, QStringList{"hi"}, 10000);
        if (deleteIt) {
            // No client state is left to inspect, so this row rests on what the peer saw.
            run.reset();
        } else {
            run->connection.close();
            // close() just starts the handshake, so the state is closing until the answer or the
            // time limit brings `ended`.
            QCOMPARE(run->connection.state(), WebSocketConnection::State::closing);
            // Within the close limit either way: answered at once, or aborted at its end.
            QTRY_COMPARE_WITH_TIMEOUT(run->ends, 1, 2 * int(WebSocketConnection::closeLimit.count()));
            QVERIFY2(run->connection.errorString().contains(QStringLiteral("closed by the client (code 1000)")),
                     qPrintable(run->connection.errorString()));
        }
        const QStringList saw = peer.finish().filter(QRegularExpression(QStringLiteral("^(close|eof)")));
        QVERIFY2(saw == peerSaw, qPrintable(saw.join(QStringLiteral(" | "))));
    }

    // Runs once before the rows, so the certificates are made a single time. Each bad one differs
    // from good in one respect: foreign has an unknown authority, misnamed has a known authority
    // but another host's name.
    void tls_data()
    {
        QVERIFY(m_certs.isValid());
        QVERIFY(makeAuthority(QStringLiteral("trusted")) && makeAuthority(QStringLiteral("stranger")));
        QVERIFY(makeServer(QStringLiteral("good"), QStringLiteral("trusted"), QStringLiteral("IP:127.0.0.1")));
        QVERIFY(makeServer(QStringLiteral("foreign"), QStringLiteral("stranger"), QStringLiteral("IP:127.0.0.1")));
        QVERIFY(makeServer(QStringLiteral("misnamed"), QStringLiteral("trusted"), QStringLiteral("DNS:other.test")));
        // The test's own authority is trusted here, in this process only.
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        // The authority goes into the process-wide default, which new sockets start from, so this
        // has to happen before tls opens a connection. The stranger authority is not added.
        configuration.addCaCertificates(QSslCertificate::fromPath(m_certs.filePath(QStringLiteral("trusted.pem"))));
        QSslConfiguration::setDefaultConfiguration(configuration);

        QTest::addColumn<QString>("server");
        QTest::addColumn<QStringList>("received");
        QTest::addColumn<QString>("error");
        QTest::newRow("trusted authority")
            << "good" << QStringList{"hello over TLS"} << "the server closed the connection (code 1000)";
        QTest::newRow("untrusted authority") << "foreign" << QStringList{} << "TLS certificate refused";
        QTest::newRow("another host's name") << "misnamed" << QStringList{} << "TLS certificate refused";
    }

    void tls()
    {
        QFETCH(QString, server);
        QFETCH(QStringList, received);
        QFETCH(QString, error);
        WebSocketPeer peer;
        const QString why =
            peer.start(QStringLiteral("tls"), {m_certs.filePath(server + ".pem"), m_certs.filePath(server + ".key")});
        QVERIFY2(why.isEmpty(), qPrintable(why));
        Run run;
        run.connection.open(QUrl(QStringLiteral("wss://127.0.0.1:%1/websocket").arg(peer.port())));
        QTRY_COMPARE_WITH_TIMEOUT(run.ends, 1, 20000);
        // A refused certificate must stop the connection before `opened`; the rows with no
        // expected message are the refused ones.
        QCOMPARE(run.opened, received.size() > 0);
        QCOMPARE(run.received, received);
        QVERIFY2(run.connection.errorString().contains(error), qPrintable(run.connection.errorString()));
    }
};

// Runs with QCoreApplication: the sockets and processes need an event loop but no display. The
// .moc include is required because the Q_OBJECT class is defined in this .cpp.
QTEST_GUILESS_MAIN(TestWebSocketConformance)
#include "test_web_socket_conformance.moc"
