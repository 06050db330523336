/*
 * Pins down the JSON the protocol layer writes and reads, down to single bytes. Values go out
 * through toJson and toEnvelopeJson and come back through RootProtocol, by C++ type or by the
 * class name in an envelope; wrong input has to end in a FormatError with a known text or in an
 * empty optional. Functions ending in _data fill a table, and QtTest runs the function of the same
 * name once per row. Literal byte strings guard the wire form, while round trips guard that
 * decoding loses nothing.
 */
#include "core/errors/format_error.h"
#include "protocol/call_body.h"
#include "protocol/envelope.h"

#include <QTest>
#include <QTimeZone>

using namespace corvane;
using namespace corvane::protocol;

namespace {

QDateTime utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::UTC);
}

template<class T> T decodeAtRoot(const QByteArray &json)
{
    return RootProtocol::deserialize<T>(parseJson(json));
}

// Fails the test unless decoding throws a FormatError whose text contains `expected`.
template<class T> void expectFormatError(const QByteArray &json, const QString &expected)
{
    // The QtTest macros record the failure and, by default, return from this helper, not from the
    // test that called it, so the caller's next checks still run. An exception of another type is
    // not caught here.
    try {
        (void)decodeAtRoot<T>(json);
        QFAIL(qPrintable(QStringLiteral("decoding %1 succeeded").arg(QString::fromUtf8(json))));
    } catch (const FormatError &e) {
        QVERIFY2(e.text().contains(expected), qPrintable(e.text()));
    }
}

Location sampleLocation()
{
    return Location{7, Country{1, QStringLiteral("Poland"), QStringLiteral("PL")},
                    City{3, QStringLiteral("Gdańsk"), 1}};
}

} // namespace

class TestProtocolJson : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void callBodyIsByteExact()
    {
        // The two empty dates must appear as null instead of being left out, while the empty auth
        // argument must leave no "auth" key at all.
        DeviceSessionsInput input{42, 1, 20, std::nullopt, std::nullopt};
        QCOMPARE(buildCallBody(inputArgument(input), std::nullopt, QStringLiteral("call")),
                 QByteArray("{\"input\":{\"deviceSessionId\":42,\"page\":1,\"countPerPage\":20,\"startDate\":null,"
                            "\"endDate\":null},\"method\":\"call\"}"));
        // "auth" comes after the arguments and before "method"; without arguments only those two.
        QCOMPARE(buildCallBody({}, QStringLiteral("tok\"en"), QStringLiteral("call")),
                 QByteArray("{\"auth\":\"tok\\\"en\",\"method\":\"call\"}"));
    }

    void pointInTimeText_data()
    {
        QTest::addColumn<qint64>("micros");
        QTest::addColumn<QByteArray>("text");
        // QDateTime holds milliseconds, hence the factor 1000. The base ends in 10 ms, written as
        // .010; the second row adds 7 microseconds and gets .010007, so the fraction has three
        // digits until a sub-millisecond part makes it six.
        const qint64 base = utc(2024, 3, 5, 7, 8, 9, 10).toMSecsSinceEpoch() * 1000;
        QTest::newRow("milliseconds") << base << QByteArray("2024-03-05T07:08:09.010Z");
        QTest::newRow("microseconds") << base + 7 << QByteArray("2024-03-05T07:08:09.010007Z");
        QTest::newRow("epoch") << qint64(0) << QByteArray("1970-01-01T00:00:00.000Z");
        // One millisecond before 1970 borrows from the previous day. Dividing with truncation
        // towards zero would give second 0 and a negative fraction.
        QTest::newRow("before epoch") << qint64(-1000) << QByteArray("1969-12-31T23:59:59.999Z");
        // QDate has no year 0, so the value is reached by subtraction. Year 0 is a leap year in
        // this calendar, so 366 days before 0001-01-01 is 0000-01-01. The LL suffix keeps the
        // product, about 3.2e13, in 64 bits.
        QTest::newRow("year 0") << utc(1, 1, 1).toMSecsSinceEpoch() * 1000 - 366LL * 86400 * 1000000
                                << QByteArray("0000-01-01T00:00:00.000Z");
        QTest::newRow("year 10000") << utc(9999, 12, 31, 23, 59, 59, 999).toMSecsSinceEpoch() * 1000 + 1000
                                    << QByteArray("+010000-01-01T00:00:00.000Z");
        // Year -1 has 365 days, so this lies 731 days before 0001-01-01. The year takes a sign and
        // six digits.
        QTest::newRow("year -1") << utc(1, 1, 1).toMSecsSinceEpoch() * 1000 - (366LL + 365) * 86400 * 1000000
                                 << QByteArray("-000001-01-01T00:00:00.000Z");
    }
    void pointInTimeText()
    {
        QFETCH(qint64, micros);
        QFETCH(QByteArray, text);
        QCOMPARE(formatEpochMicroseconds(micros), text);
        QCOMPARE(parseEpochMicroseconds(QString::fromLatin1(text)), std::optional<qint64>(micros));
    }

    // An invalid QDateTime in the expected column means that the parser must refuse the text.
    void pointInTimeParsing_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("expected");
        QTest::newRow("offset east") << "2024-03-05T10:08:09+03:00" << utc(2024, 3, 5, 7, 8, 9);
        QTest::newRow("offset west") << "2024-03-05T02:08:09.5-05:00" << utc(2024, 3, 5, 7, 8, 9, 500);
        QTest::newRow("compact offset") << "2024-03-05T10:08:09+0300" << utc(2024, 3, 5, 7, 8, 9);
        // A bare date means midnight in the local zone, so the expected instant moves with the
        // machine and is computed the same way.
        QTest::newRow("date only") << "2024-03-05" << QDateTime(QDate(2024, 3, 5), QTime(0, 0), Qt::LocalTime).toUTC();
        QTest::newRow("zone without time") << "2024-03-05Z" << QDateTime();
        // The result is a QDateTime, which stops at milliseconds, so .123456 becomes 123 ms.
        QTest::newRow("space and z") << "2024-03-05 07:08:09.123456z" << utc(2024, 3, 5, 7, 8, 9, 123);
        QTest::newRow("basic format") << "20240305T070809Z" << utc(2024, 3, 5, 7, 8, 9);
        QTest::newRow("no zone is local")
            << "2024-03-05T07:08:09" << QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9), Qt::LocalTime).toUTC();
        QTest::newRow("garbage") << "yesterday" << QDateTime();
        QTest::newRow("31 February") << "2024-02-31T00:00:00Z" << QDateTime();
        QTest::newRow("month 13") << "2024-13-01" << QDateTime();
        QTest::newRow("empty") << "" << QDateTime();
        // Far beyond the wire's range (found by fuzzing: the arithmetic used to overflow).
        QTest::newRow("year 560450, local") << "+560450-01-01T00:00:00" << QDateTime();
        // This is roughly 3.2e19 microseconds before 1970, while a signed 64-bit count ends near
        // 9.2e18; the row above is past that limit at about 1.8e19.
        QTest::newRow("year -999999, UTC") << "-999999-01-01T00:00:00Z" << QDateTime();
    }
    void pointInTimeParsing()
    {
        QFETCH(QString, text);
        QFETCH(QDateTime, expected);
        const auto parsed = parsePointInTime(text);
        if (!expected.isValid()) {
            QVERIFY2(!parsed, qPrintable(text));
            return;
        }
        QVERIFY(parsed);
        QCOMPARE(*parsed, expected);
        // QDateTime compares instants, so the check above would also pass for a value in local
        // time; the spec needs its own check.
        QCOMPARE(parsed->timeSpec(), Qt::UTC);
    }

    void basicValues()
    {
        // Bytes travel as base64 inside a decode('...', 'base64') text: 01 02 FF gives AQL/.
        QCOMPARE(toJson(QByteArray("\x01\x02\xff", 3)), QByteArray("\"decode('AQL/', 'base64')\""));
        QCOMPARE(decodeAtRoot<std::optional<QByteArray>>("\"decode('AQL/', 'base64')\""),
                 std::optional<QByteArray>(QByteArray("\x01\x02\xff", 3)));
        // This is the JSON string "null", not the JSON literal, and it also means no bytes. Broken
        // base64 on the next line ends the same way, without an exception.
        QCOMPARE(decodeAtRoot<std::optional<QByteArray>>("\"null\""), std::nullopt);
        QCOMPARE(decodeAtRoot<std::optional<QByteArray>>("\"decode('*not base64*', 'base64')\""), std::nullopt);
        QCOMPARE(toJson(Milliseconds(-1500)), QByteArray("-1500"));
        QCOMPARE(decodeAtRoot<Milliseconds>("10800000"), Milliseconds(10800000));
        const QUuid id = QUuid::fromString(QStringLiteral("6f1c2a4e-8d3b-4c5a-9e7f-0a1b2c3d4e5f"));
        QCOMPARE(toJson(id), QByteArray("\"6f1c2a4e-8d3b-4c5a-9e7f-0a1b2c3d4e5f\""));
        QCOMPARE(decodeAtRoot<double>("3"), 3.0);
        QCOMPARE(toJson(QMap<QString, qint64>{{"a", 1}}), QByteArray("{\"a\":1}"));
        // JSON object keys are strings, so a map with integer keys becomes a list of k and v
        // pairs, unlike the string-keyed map above.
        QCOMPARE(toJson(QMap<qint64, QString>{{2, "b"}}), QByteArray("[{\"k\":2,\"v\":\"b\"}]"));
        expectFormatError<qint64>("1.5", "integer");
        expectFormatError<qint64>("\"1\"", "integer");
        expectFormatError<bool>("null", "boolean");
    }

    // One entity of every module through its JSON form and back, and through the envelope.
    void entityPerModule_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QByteArray>("envelope");
        QTest::addColumn<QString>("className");

        // The expected JSON comes from the encoder itself, so these rows prove the round trip and
        // the envelope but not the field names; goldenForms fixes those for some types.
        auto add = [](const char *row, const auto &value, const char *className) {
            QTest::newRow(row) << toJson(value) << toEnvelopeJson(value) << QString::fromLatin1(className);
        };
        add("root", ServerException(QStringLiteral("x"), ServerExceptionType::internal), "ServerException");
        add("authorization",
            LoginInput{QStringLiteral("a"), QStringLiteral("r"),
                       DeviceInfo{QStringLiteral("SN1"), QStringLiteral("U1"), QStringLiteral("M"),
                                  QStringLiteral("pc"), OperatingSystem::windows}},
            "authorization.LoginInput");
        add("common", PaginationData{2, 5, 90, 20}, "common.PaginationData");
        add("company", CompanyIpTransferData{4, QStringLiteral("1.2.3.4"), sampleLocation()},
            "company.CompanyIpTransferData");
        add("devices",
            DeviceConnectionStatus{QStringLiteral("1.2.3.4"), std::nullopt, true, utc(2024, 3, 5, 7, 8, 9, 10)},
            "devices.DeviceConnectionStatus");
        add("employee", EmployeeStatusesInput{1, 20, std::nullopt}, "employee.EmployeeStatusesInput");
        add("location", sampleLocation(), "location.Location");
    }
    void entityPerModule()
    {
        QFETCH(QByteArray, json);
        QFETCH(QByteArray, envelope);
        QFETCH(QString, className);
        QCOMPARE(envelope, "{\"className\":\"" + className.toUtf8() + "\",\"data\":" + json + "}");
        if (className.startsWith(QLatin1String("common."))) {
            // The root registry knows no "common." prefix: common entities travel inside others.
            try {
                RootProtocol::deserializeByClassName(parseJson(envelope).toObject());
                QFAIL("a common envelope was read at the root");
            } catch (const FormatError &e) {
                QCOMPARE(e.text(), QStringLiteral("No deserialization found for type named common.PaginationData"));
            }
            QCOMPARE(Protocol<DevicesModule>::deserialize<PaginationData>(parseJson(json)),
                     (PaginationData{2, 5, 90, 20}));
            return;
        }
        const ProtocolObject decoded = RootProtocol::deserializeByClassName(parseJson(envelope).toObject());
        // className() lacks the module prefix: "location.Location" becomes "Location". For
        // "ServerException" lastIndexOf gives -1, so mid(0) keeps the whole name.
        QCOMPARE(decoded.className(), className.mid(className.lastIndexOf('.') + 1));
        // Decoding and encoding again gives the same bytes: every field survived, in order.
        QByteArray again;
        // A row of a type without a branch here leaves `again` empty and fails the comparison, so
        // a new entity row needs a branch as well.
        if (auto v = decoded.as<ServerException>())
            again = toJson(*v);
        else if (auto v = decoded.as<LoginInput>())
            again = toJson(*v);
        else if (auto v = decoded.as<CompanyIpTransferData>())
            again = toJson(*v);
        else if (auto v = decoded.as<DeviceConnectionStatus>())
            again = toJson(*v);
        else if (auto v = decoded.as<EmployeeStatusesInput>())
            again = toJson(*v);
        else if (auto v = decoded.as<Location>())
            again = toJson(*v);
        QCOMPARE(again, json);
    }

    // Literal bytes catch what a round trip cannot see, such as a key renamed in the encoder and
    // the decoder alike.
    void goldenForms()
    {
        QCOMPARE(
            toJson(
                DeviceConnectionStatus{QStringLiteral("1.2.3.4"), std::nullopt, false, utc(2024, 3, 5, 7, 8, 9, 10)}),
            QByteArray(
                "{\"ip\":\"1.2.3.4\",\"location\":null,\"isSecure\":false,\"dateTime\":\"2024-03-05T07:08:09.010Z\"}"));
        QCOMPARE(toJson(EmployeeStatusesInput{1, 20, std::nullopt}),
                 QByteArray("{\"page\":1,\"countPerPage\":20,\"filter\":null}"));
        // Unset and empty lists stay distinct: an untouched optional is written as null, while
        // officeIds holds a list without entries and is written as []. Enum lists carry numbers,
        // here 1 for insecure.
        EmployeeStatusesFilterInput filter{};
        filter.departmentIds = QList<qint64>{1, 2};
        filter.officeIds = QList<qint64>{};
        filter.sessionStatuses = QList<SecurityStatus>{SecurityStatus::insecure};
        QCOMPARE(
            toJson(filter),
            QByteArray(
                "{\"startDate\":null,\"endDate\":null,\"departmentIds\":[1,2],\"divisionIds\":null,\"unitIds\":null,"
                "\"jobPositionIds\":null,\"workFormatIds\":null,\"officeIds\":[],\"sessionStatuses\":[1]}"));
        QCOMPARE(toEnvelopeJson(qint64(5)), QByteArray("{\"className\":\"int\",\"data\":5}"));
        QCOMPARE(toEnvelopeJson(UserRole::admin), QByteArray("{\"className\":\"authorization.UserRole\",\"data\":1}"));
    }

    void myDevicesInputOffset_data()
    {
        QTest::addColumn<int>("offsetSeconds");
        QTest::addColumn<QByteArray>("json");
        // Seconds go in and milliseconds come out, with east positive: 3 * 3600 is 10800 s, or
        // 10800000 ms.
        QTest::newRow("UTC+03:00") << 3 * 3600 << QByteArray("{\"timeZoneOffset\":10800000}");
        QTest::newRow("UTC-05:00") << -5 * 3600 << QByteArray("{\"timeZoneOffset\":-18000000}");
    }
    void myDevicesInputOffset()
    {
        QFETCH(int, offsetSeconds);
        QFETCH(QByteArray, json);
        const QDateTime now(QDate(2024, 6, 1), QTime(12, 0), QTimeZone(offsetSeconds));
        QCOMPARE(toJson(MyDevicesInput::forLocalTime(now)), json);
    }

    void decodingEdgeCases()
    {
        QCOMPARE(decodeAtRoot<UserRole>("1"), UserRole::admin);
        expectFormatError<UserRole>("2", "is not a value of UserRole");
        // The same unknown number that throws for a plain enum gives an empty optional here.
        QCOMPARE(decodeAtRoot<std::optional<UserRole>>("2"), std::nullopt);

        // %1 stands without quotes so that a case can put in null as well as a quoted string. Each
        // case edits its own copy, because replace changes the array in place.
        const QByteArray session = "{\"id\":1,\"userDeviceSessionId\":2,\"securityStatus\":{\"open\":true,\"status\":0,"
                                   "\"ip\":null,\"location\":null},"
                                   "\"createdAt\":\"2024-03-05T07:08:09.010Z\",\"closedAt\":%1}";
        QCOMPARE(decodeAtRoot<UserSession>(QByteArray(session).replace("%1", "null")).closedAt, std::nullopt);
        QCOMPARE(decodeAtRoot<UserSession>(QByteArray(session).replace("%1", "\"\"")).closedAt, std::nullopt);
        QCOMPARE(decodeAtRoot<UserSession>(QByteArray(session).replace("%1", "\"2024-03-05T08:00:00Z\"")).closedAt,
                 std::optional<QDateTime>(utc(2024, 3, 5, 8)));
        expectFormatError<UserSession>(
            QByteArray(session).replace("%1", "null").replace("\"createdAt\":\"2024-03-05T07:08:09.010Z\",", ""),
            "UserSession.createdAt");
        // createdAt is required, so the empty string that closedAt tolerates is an error here, and
        // the text names the field.
        expectFormatError<UserSession>(
            QByteArray(session).replace("%1", "null").replace("\"2024-03-05T07:08:09.010Z\"", "\"\""),
            "UserSession.createdAt: Invalid date");

        const auto status = decodeAtRoot<DeviceConnectionStatus>(
            "{\"ip\":\"1.1.1.1\",\"location\":null,\"isSecure\":true,\"dateTime\":\"2024-03-05T07:08:09Z\"}");
        QCOMPARE(status.location, std::nullopt);
        QVERIFY(status.isSecure);

        // Nested errors name their path; an unknown type at a registry is its own error.
        expectFormatError<EmployeeStatusesFilters>(
            "{\"departments\":[{\"id\":1,\"typeId\":2}],\"divisions\":[],\"units\":[],\"jobPositions\":[],"
            "\"workFormats\":[],\"offices\":[],\"sessionStatuses\":[]}",
            "EmployeeStatusesFilters.departments: OrgUnit.name");
        try {
            // The location registry consults nobody, so it cannot read a common entity.
            (void)Protocol<LocationModule>::deserialize<PaginationData>(parseJson("{}"));
            QFAIL("location read a PaginationData");
        } catch (const FormatError &e) {
            QCOMPARE(e.text(), QStringLiteral("No deserialization found for type PaginationData"));
        }
        expectFormatError<User>("[]", "Expected an object for User");
        try {
            RootProtocol::deserializeByClassName(parseJson("{\"className\":\"Nope\",\"data\":1}").toObject());
            QFAIL("unknown class name accepted");
        } catch (const FormatError &e) {
            QCOMPARE(e.text(), QStringLiteral("No deserialization found for type named Nope"));
        }
        // Basic types can be read by class name too, without a module prefix. The result of `as`
        // is checked before it is dereferenced.
        const auto basic = RootProtocol::deserializeByClassName(
            parseJson("{\"className\":\"DateTime\",\"data\":\"2024-03-05T07:08:09Z\"}").toObject());
        QVERIFY(basic.as<QDateTime>());
        QCOMPARE(*basic.as<QDateTime>(), utc(2024, 3, 5, 7, 8, 9));
    }
};

QTEST_GUILESS_MAIN(TestProtocolJson)
#include "test_protocol_json.moc"
