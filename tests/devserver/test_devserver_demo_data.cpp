// The demo company's documented facts (devserver/README.md), which the screen tests rely on.
#include "support/dev_server_process.h"

#include <QJsonArray>
#include <QSet>
#include <QTest>
#include <QtEndian>

using namespace corvane::test;

namespace {

QJsonValue day(int daysFromNow)
{
    return QDateTime::currentDateTimeUtc().addDays(daysFromNow).toString(Qt::ISODateWithMs);
}

qint64 lengthMs(const QJsonObject &session)
{
    const auto time = [&](const char *key) {
        return QDateTime::fromString(session.value(QLatin1String(key)).toString(), Qt::ISODateWithMs);
    };
    return time("createdAt").msecsTo(time("closedAt"));
}

// The width of a PNG image from its header, or -1 when the bytes are no PNG.
int pngWidth(const QByteArray &png)
{
    if (!png.startsWith("\x89PNG\r\n\x1a\n") || png.size() < 24 || png.mid(12, 4) != "IHDR")
        return -1;
    return int(qFromBigEndian<quint32>(png.constData() + 16));
}

int totalCount(const QJsonObject &page)
{
    return page.value("paginationData")["totalCount"].toInt();
}

} // namespace

class TestDevserverDemoData : public QObject
{
    Q_OBJECT

    DevServerProcess m_server;
    QHash<QString, SignedIn> m_accounts;

    // The account's seeded devices in the order of "devices.myDevices" (the signed-in one left out).
    QJsonArray seededDevices(const QString &email)
    {
        QJsonArray seeded;
        const QJsonArray all =
            m_server.call("devices.myDevices", QJsonObject{{"timeZoneOffset", 0}}, m_accounts[email].access)
                .json()
                .toArray();
        for (const QJsonValue &v : all) {
            if (!v["device"]["serialNumber"].toString().startsWith(QLatin1String("DEMO-DATA")))
                seeded.append(v);
        }
        return seeded;
    }

    QJsonObject sessions(const QString &email, qint64 deviceId, int page, const QJsonValue &start = QJsonValue::Null,
                         const QJsonValue &end = QJsonValue::Null)
    {
        const QJsonObject input{{"deviceSessionId", deviceId},
                                {"page", page},
                                {"countPerPage", 20},
                                {"startDate", start},
                                {"endDate", end}};
        return m_server.call("devices.deviceSessions", input, m_accounts[email].access).object();
    }

    static void demoAccounts_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("employee") << QString::fromLatin1(DevServerProcess::employeeEmail) << QStringLiteral("PIOTR-");
        QTest::newRow("administrator") << QString::fromLatin1(DevServerProcess::adminEmail) << QStringLiteral("ANNA-");
    }

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(m_server.start(&error), qPrintable(error));
        for (const char *email : {DevServerProcess::adminEmail, DevServerProcess::employeeEmail}) {
            m_accounts.insert(QString::fromLatin1(email), m_server.signIn(email, QStringLiteral("DEMO-DATA-") + email));
            QVERIFY(!m_accounts[email].access.isEmpty());
        }
    }

    void demoAccounts_haveThreeComputersOfEveryStatus_data() { demoAccounts_data(); }
    void demoAccounts_haveThreeComputersOfEveryStatus()
    {
        QFETCH(QString, email);
        QFETCH(QString, prefix);
        const QJsonArray devices = seededDevices(email);
        QCOMPARE(devices.size(), 3);
        const QStringList names{prefix + "THINKPAD", prefix + "MACBOOK", prefix + "FRAMEWORK"};
        const QList<int> systems{1, 0, 2};  // windows, macos, linux
        const QList<int> statuses{1, 0, 2}; // insecure, secure, undefined
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(devices[i]["device"]["name"].toString(), names[i]);
            QCOMPARE(devices[i]["device"]["system"].toInt(), systems[i]);
            QCOMPARE(devices[i]["device"]["isDefault"].toBool(), i == 0);
            QCOMPARE(devices[i]["securityStatus"].toInt(), statuses[i]);
        }
        // Both computers in use have an open session as their latest one.
        QVERIFY(devices[0]["lastSessionSecurityStatus"]["open"].toBool());
        QVERIFY(devices[1]["lastSessionSecurityStatus"]["open"].toBool());
        QVERIFY(!devices[2]["lastSessionSecurityStatus"]["open"].toBool());
    }

    void thinkPad_firstPageHoldsEveryKindOfSession_data() { demoAccounts_data(); }
    void thinkPad_firstPageHoldsEveryKindOfSession()
    {
        QFETCH(QString, email);
        const qint64 id = seededDevices(email).at(0)["device"]["id"].toInteger();
        const QJsonObject first = sessions(email, id, 1);
        QCOMPARE(first["paginationData"]["totalCount"].toInt(), 72);
        QCOMPARE(first["paginationData"]["totalPages"].toInt(), 4);
        QCOMPARE(sessions(email, id, 4)["items"].toArray().size(), 12);

        QSet<QString> seen;
        for (const QJsonValue &v : first["items"].toArray()) {
            const QJsonObject s = v.toObject();
            const QJsonObject status = s["securityStatus"].toObject();
            if (s["closedAt"].isNull())
                seen << "open";
            else if (lengthMs(s) < 1000)
                seen << "under a second";
            else if (lengthMs(s) > 24LL * 3600 * 1000)
                seen << "over a day";
            if (status["ip"].isNull()) {
                seen << "no address";
                QCOMPARE(status["status"].toInt(), 2);
            } else if (status["location"].isNull()) {
                seen << "address without location";
            } else if (status["location"]["country"]["code"].toString().isEmpty()) {
                QCOMPARE(status["location"]["country"]["name"].toString(), QStringLiteral("Kosovo"));
                seen << "country without code";
            }
        }
        QCOMPARE(seen, (QSet<QString>{"open", "under a second", "over a day", "no address", "address without location",
                                      "country without code"}));
    }

    void quietDays_giveAnEmptyPage_data() { demoAccounts_data(); }
    void quietDays_giveAnEmptyPage()
    {
        QFETCH(QString, email);
        const QJsonArray devices = seededDevices(email);
        const qint64 thinkPad = devices[0]["device"]["id"].toInteger();
        const QJsonObject quiet = sessions(email, thinkPad, 1, day(-18), day(-15));
        QCOMPARE(quiet["paginationData"]["totalCount"].toInt(), 0);
        QVERIFY(quiet["items"].toArray().isEmpty());
        // Around the quiet days there are sessions.
        QVERIFY(totalCount(sessions(email, thinkPad, 1, day(-23), day(-19))) > 0);
        QVERIFY(totalCount(sessions(email, thinkPad, 1, day(-12), day(-10))) > 0);
        // The Linux laptop was not used for the last week.
        const qint64 framework = devices[2]["device"]["id"].toInteger();
        QCOMPARE(totalCount(sessions(email, framework, 1, day(-7), day(0))), 0);
    }

    void company_usesEveryOperatingSystem()
    {
        QSet<int> systems;
        for (const QJsonValue &account : m_server.controlGet(QStringLiteral("accounts")).toArray()) {
            QSet<int> own;
            for (const QJsonValue &device : account["devices"].toArray())
                own << device["system"].toInt();
            if (account["email"].toString() == QLatin1String("dmitry.kuznetsov@corvane.dev"))
                QCOMPARE(own, (QSet<int>{3, 4, 5, 6}));
            systems += own;
        }
        QCOMPARE(systems, (QSet<int>{0, 1, 2, 3, 4, 5, 6}));
    }

    void profilePictures_mixLinksAndAreServed()
    {
        const QJsonObject input{{"page", 1}, {"countPerPage", 100}, {"filter", QJsonValue::Null}};
        const QJsonArray employees =
            m_server.call("employee.employeeStatuses", input, m_accounts[DevServerProcess::adminEmail].access)
                .object()
                .value("items")
                .toArray();
        QCOMPARE(employees.size(), 60);
        QMap<QString, int> kinds;
        QStringList missing;
        for (const QJsonValue &v : employees) {
            const QJsonObject user = v["user"].toObject();
            const QJsonValue full = user["linkProfilePicture"];
            const QJsonValue mini = user["linkProfilePictureMini"];
            kinds[full.isString() && mini.isString() ? "both" : full.isString() ? "full only" : "neither"] += 1;
            QVERIFY(!mini.isString() || full.isString());
            for (const auto &[link, width] : {std::pair{full, 160}, std::pair{mini, 48}}) {
                if (!link.isString())
                    continue;
                const QString url = link.toString();
                QVERIFY2(url.startsWith(m_server.url(QStringLiteral("/avatars/")).toString()), qPrintable(url));
                const HttpResult image = m_server.get(QUrl(url).path());
                if (image.status == 404)
                    missing << url;
                else
                    QCOMPARE(pngWidth(image.body), width);
            }
        }
        QVERIFY2(kinds["both"] > 0 && kinds["full only"] > 0 && kinds["neither"] > 0,
                 qPrintable(kinds.keys().join(',')));
        QCOMPARE(missing.size(), 1);
        QVERIFY(missing.first().endsWith(QLatin1String("-mini.png")));
        // A picture of nobody, or one a user does not carry, is not drawn.
        QCOMPARE(m_server.get(QStringLiteral("/avatars/999.png")).status, 404);
        QCOMPARE(m_server.get(QStringLiteral("/avatars/2-mini.png")).status, 404);
    }
};

QTEST_GUILESS_MAIN(TestDevserverDemoData)
#include "test_devserver_demo_data.moc"
