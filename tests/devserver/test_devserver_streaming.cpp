// The streaming endpoint: key checks, ping/pong, the status pushed after connecting and after a
// change through the control API, re-keying, and the sessions recorded for the device.
#include "support/dev_server_process.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>
#include <QWebSocket>

using namespace corvane::test;

namespace {

// One WebSocket client that keeps every frame it receives.
struct StreamClient
{
    QWebSocket socket;
    // Frames in order of arrival, pushes and command replies mixed. Text that is not a JSON object
    // is kept as an empty one, so the count still grows.
    QList<QJsonObject> frames;
    // Set on disconnect and not reset, so one client serves one connection.
    bool closed = false;

    // The handlers are attached before a test can open the socket, so not even the first push is
    // missed. They capture this, so the client has to stay where it was created.
    StreamClient()
    {
        QObject::connect(&socket, &QWebSocket::textMessageReceived, &socket, [this](const QString &text) {
            frames.append(QJsonDocument::fromJson(text.toUtf8()).object());
        });
        QObject::connect(&socket, &QWebSocket::disconnected, &socket, [this] { closed = true; });
    }
    void send(const QJsonObject &frame) { socket.sendTextMessage(QString::fromUtf8(QJsonDocument(frame).toJson())); }
    // Picks the status pushes out of all frames and unwraps each to its envelope of className and
    // data. After one push and one pong, frames holds two entries and this returns one. The list
    // is rebuilt on each call, which lets the QTRY macros see new arrivals.
    QList<QJsonObject> pushes() const
    {
        QList<QJsonObject> list;
        for (const QJsonObject &f : frames) {
            if (f.value("endpoint").toString() == QLatin1String("devices.deviceStatus"))
                list.append(f.value("object").toObject());
        }
        return list;
    }
};

} // namespace

// Signs in one employee on a device of its own and checks what the stream sends for it. The server
// remembers the device's last status between slots, so the slot that expects the office address
// must run before those that change it through the control API. Several slots also count the
// connections reached, so clients left open by an earlier one would spoil their numbers.
class TestDevserverStreaming : public QObject
{
    Q_OBJECT

    DevServerProcess m_server;
    SignedIn m_employee;
    // Zero until initTestCase finds the device; control requests and session queries depend on it.
    qint64 m_deviceId = 0;

    // A null key leaves the query out altogether, while an empty one would still send `auth=`.
    QUrl streamUrl(const QString &key) const
    {
        QUrl url = m_server.url(QStringLiteral("/websocket"));
        // The server's URL is an HTTP one; QWebSocket needs the ws scheme for the same host and
        // port.
        url.setScheme(QStringLiteral("ws"));
        if (!key.isNull())
            url.setQuery(QStringLiteral("auth=") + QString::fromLatin1(QUrl::toPercentEncoding(key)));
        return url;
    }

    // Asks for a single row on page one, which relies on the server listing the newest session
    // first. The deviceSessionId member takes the device's id here. An empty list gives an empty
    // object.
    QJsonObject newestSession()
    {
        const QJsonObject input{{"deviceSessionId", m_deviceId}, {"page", 1}, {"countPerPage", 1}};
        return m_server.call("devices.deviceSessions", input, m_employee.access)
            .object()
            .value("items")
            .toArray()
            .first()
            .toObject();
    }

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_server.start(&error), qPrintable(error));
        // The serial number passed here is what the loop below uses to recognise the device among
        // the employee's others.
        m_employee = m_server.signIn(DevServerProcess::employeeEmail, "STREAM-TEST-PC");
        for (const QJsonValue &v :
             m_server.call("devices.myDevices", QJsonObject{{"timeZoneOffset", 0}}, m_employee.access)
                 .json()
                 .toArray()) {
            const QJsonObject device = v.toObject().value("device").toObject();
            if (device.value("serialNumber").toString() == QLatin1String("STREAM-TEST-PC"))
                m_deviceId = device.value("id").toInteger();
        }
        // Without a match the id stays zero, and the later slots would query a device that does
        // not exist.
        QVERIFY(m_deviceId > 0);
    }

    // The refresh token comes from the same valid login, so it is refused for its kind and not for
    // being unknown. It is available here because initTestCase runs before data slots.
    void badKeys_areRefused_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("no key") << QString();
        QTest::newRow("garbage") << QStringLiteral("garbage");
        QTest::newRow("refresh token") << m_employee.refresh;
    }

    void badKeys_areRefused()
    {
        QFETCH(QString, key);
        QWebSocket socket;
        // Both spies exist before open(), so no early signal is lost. qOverload is needed because
        // error is also the name of a getter.
        QSignalSpy errors(&socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error));
        QSignalSpy connected(&socket, &QWebSocket::connected);
        socket.open(streamUrl(key));
        QTRY_VERIFY(!errors.isEmpty());
        // Checked once the error has arrived: the key must be refused during the handshake, not
        // after a connection was accepted.
        QVERIFY(connected.isEmpty());
    }

    void connect_pushesTheStatusAndAnswersPing()
    {
        StreamClient client;
        client.socket.open(streamUrl(m_employee.access));
        // The client has sent nothing yet, so the push is the server's own response to the
        // connection.
        QTRY_COMPARE(client.pushes().size(), 1);
        const QJsonObject envelope = client.pushes().first();
        QCOMPARE(envelope.value("className").toString(), QStringLiteral("devices.DeviceConnectionStatus"));
        const QJsonObject status = envelope.value("data").toObject();
        // A client on this machine is seen through the configured office address.
        QCOMPARE(status.value("ip").toString(), QStringLiteral("185.23.104.17"));
        QCOMPARE(status.value("isSecure").toBool(), true);
        QCOMPARE(status.value("location").toObject().value("city").toObject().value("name").toString(),
                 QStringLiteral("Warsaw"));
        QVERIFY(QDateTime::fromString(status.value("dateTime").toString(), Qt::ISODateWithMs).isValid());

        client.send(QJsonObject{{"command", "ping"}, {"args", QJsonObject{}}});
        // Compares whole objects, so the reply must hold the command and nothing else.
        QTRY_VERIFY(client.frames.contains(QJsonObject{{"command", "pong"}}));

        // The connection is recorded as an open, secure session of the device.
        const QJsonObject session = newestSession();
        // The member has to be present and null; a missing one reads as undefined, which is not
        // equal to null.
        QCOMPARE(session.value("closedAt"), QJsonValue(QJsonValue::Null));
        QCOMPARE(session.value("securityStatus").toObject().value("status").toInt(), 0);
        QCOMPARE(session.value("securityStatus").toObject().value("ip").toString(), QStringLiteral("185.23.104.17"));
        client.socket.close();
        // The server learns of the close a little later, so each retry fetches the session afresh.
        QTRY_VERIFY(!newestSession().value("closedAt").isNull());
    }

    // Members left out of the request are worked out from the address: the first row names no city
    // yet expects Istanbul. Members given win, as in the third row, and an explicit null location
    // stays null although the address alone still makes the last row secure. An empty city stands
    // for no location.
    void controlStatus_isPushedAndRecorded_data()
    {
        QTest::addColumn<QJsonObject>("status");
        QTest::addColumn<bool>("secure");
        QTest::addColumn<QString>("city");
        QTest::newRow("known insecure address") << QJsonObject{{"ip", "78.46.12.200"}} << false << "Istanbul";
        QTest::newRow("unknown address") << QJsonObject{{"ip", "203.0.113.9"}} << false << QString();
        QTest::newRow("override everything")
            << QJsonObject{{"ip", "198.51.100.7"},
                           {"isSecure", true},
                           {"location", QJsonObject{{"city", "Porto"}, {"country", "Portugal"}, {"countryCode", "PT"}}}}
            << true << "Porto";
        QTest::newRow("no location") << QJsonObject{{"ip", "185.23.104.45"}, {"location", QJsonValue::Null}} << true
                                     << QString();
    }

    void controlStatus_isPushedAndRecorded()
    {
        QFETCH(QJsonObject, status);
        QFETCH(bool, secure);
        QFETCH(QString, city);
        StreamClient client;
        client.socket.open(streamUrl(m_employee.access));
        // The push for connecting must be in before the change is made, so that the second push
        // can only come from the control request.
        QTRY_COMPARE(client.pushes().size(), 1);
        const qint64 firstSession = newestSession().value("id").toInteger();

        status.insert("deviceId", m_deviceId);
        const HttpResult r = m_server.control("status", status);
        // Counts the connections reached. It is 1 only if the client of the previous row is gone,
        // which the wait at the end of this slot is for.
        QCOMPARE(r.object().value("pushed").toInt(), 1);
        QTRY_COMPARE(client.pushes().size(), 2);
        const QJsonObject pushed = client.pushes().last().value("data").toObject();
        QCOMPARE(pushed.value("ip"), status.value("ip"));
        QCOMPARE(pushed.value("isSecure").toBool(), secure);
        QCOMPARE(pushed.value("location").isNull(), city.isEmpty());
        if (!city.isEmpty())
            QCOMPARE(pushed.value("location").toObject().value("city").toObject().value("name").toString(), city);

        // The change closed the earlier session and opened one with the new verdict.
        const QJsonObject session = newestSession();
        // A higher id shows that a new session was opened and the old one was not merely edited.
        QVERIFY(session.value("id").toInteger() > firstSession);
        // In a session 0 means secure and 1 insecure, the reverse of how the isSecure flag reads
        // as a number.
        QCOMPARE(session.value("securityStatus").toObject().value("status").toInt(), secure ? 0 : 1);
        QCOMPARE(session.value("securityStatus").toObject().value("ip"), status.value("ip"));
        client.socket.close();
        QTRY_VERIFY(client.closed);
    }

    void reconnect_getsTheLatestStatusAgain()
    {
        // The status is set before this client exists, so the push it gets must come from what the
        // server stored.
        m_server.control("status", QJsonObject{{"deviceId", m_deviceId}, {"ip", "95.104.8.33"}});
        StreamClient client;
        client.socket.open(streamUrl(m_employee.access));
        QTRY_COMPARE(client.pushes().size(), 1);
        QCOMPARE(client.pushes().first().value("data").toObject().value("ip").toString(),
                 QStringLiteral("95.104.8.33"));
    }

    void authCommand_rekeysOrDropsTheConnection()
    {
        StreamClient client;
        client.socket.open(streamUrl(m_employee.access));
        QTRY_COMPARE(client.pushes().size(), 1);
        // Same person and same serial number, so the new key belongs to the device already
        // connected.
        const SignedIn other = m_server.signIn(DevServerProcess::employeeEmail, "STREAM-TEST-PC");
        client.send(QJsonObject{{"command", "auth"}, {"args", QJsonObject{{"key", other.access}}}});
        // A WebSocket keeps the order of its messages, so the pong proves that the auth command
        // was handled first and the connection outlived it.
        client.send(QJsonObject{{"command", "ping"}, {"args", QJsonObject{}}});
        QTRY_VERIFY(client.frames.contains(QJsonObject{{"command", "pong"}}));
        QVERIFY(!client.closed);
        // A null key withdraws the login, and the server is expected to end the connection.
        client.send(QJsonObject{{"command", "auth"}, {"args", QJsonObject{{"key", QJsonValue::Null}}}});
        QTRY_VERIFY(client.closed);
    }

    void keyWithoutLogin_getsTheServerError()
    {
        // Issues tokens straight from the control API, without a sign-in and so without a device.
        // The handshake still succeeds; the error arrives as a push on the usual endpoint under
        // another className.
        const QJsonObject tokens =
            m_server.control("tokens/issue", QJsonObject{{"email", DevServerProcess::adminEmail}}).object();
        StreamClient client;
        client.socket.open(streamUrl(tokens.value("access_token").toString()));
        QTRY_COMPARE(client.pushes().size(), 1);
        QCOMPARE(client.pushes().first().value("className").toString(), QStringLiteral("ServerException"));
        QCOMPARE(client.pushes().first().value("data").toObject().value("errorType").toInt(), 4);
    }

    void closeSockets_dropsEveryConnection()
    {
        StreamClient a;
        StreamClient b;
        a.socket.open(streamUrl(m_employee.access));
        b.socket.open(streamUrl(m_employee.access));
        // Waits until the server has served both clients; a close request sent earlier could find
        // fewer than two connections.
        QTRY_VERIFY(!a.pushes().isEmpty() && !b.pushes().isEmpty());
        QCOMPARE(m_server.control("sockets/close").object().value("closed").toInt(), 2);
        QTRY_VERIFY(a.closed && b.closed);
    }

    void malformedFrames_areAnsweredNotFatal()
    {
        StreamClient client;
        client.socket.open(streamUrl(m_employee.access));
        QTRY_COMPARE(client.pushes().size(), 1);
        client.socket.sendTextMessage(QStringLiteral("not json"));
        client.socket.sendTextMessage(QStringLiteral("[1,2,3]"));
        client.send(QJsonObject{{"command", 42}});
        client.socket.sendBinaryMessage(QByteArray(1000, '\0'));
        // Sent after the four bad frames, so its pong shows that they were all got through. It
        // also has no args, which a ping can do without.
        client.send(QJsonObject{{"command", "ping"}});
        QTRY_VERIFY(client.frames.contains(QJsonObject{{"command", "pong"}}));
        QVERIFY(!client.closed);
        QVERIFY(m_server.isRunning());
    }
};

QTEST_GUILESS_MAIN(TestDevserverStreaming)
#include "test_devserver_streaming.moc"
