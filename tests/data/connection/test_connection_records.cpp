/*
 * Pins down the plain data records behind the connection display without any server or network. A
 * table of locations is run through one test that checks whether each counts as undefined, its two
 * text forms, and its JSON in both directions. A second test maps protocol entities to domain
 * records, first the location alone, then a whole device status that reuses the mapped location as
 * its expected part.
 */
#include "data/connection/connection_data_mapper.h"
#include "data/mappers/location_mapper.h"
#include "domain/connection/location.h"
#include "protocol/entities/devices.h"
#include "protocol/entities/location.h"

#include <QJsonDocument>
#include <QTest>

using namespace corvane;
using domain::Location;

// Lets QTest carry a Location in its data table; the macro has to stand at global scope, outside
// any namespace.
Q_DECLARE_METATYPE(Location)
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {
// Gives a present value even for an empty literal; a missing part is written as std::nullopt in
// the rows.
std::optional<QString> text(const char *value)
{
    return QString::fromUtf8(value);
}
} // namespace

class TestConnectionRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void locationForms_data()
    {
        // Each row below must stream its values in this column order and with these exact types.
        QTest::addColumn<Location>("location");
        QTest::addColumn<bool>("undefined");
        QTest::addColumn<QString>("stringified");
        QTest::addColumn<QString>("textForm");
        QTest::addColumn<QByteArray>("json");

        // JSON is compared byte by byte: missing parts are written as null rather than left out,
        // and QJsonObject keeps its keys sorted.
        QTest::newRow("empty") << Location{} << true << ""
                               << "Location(city: null, country: null, countryCode: null)"
                               << QByteArray(R"({"city":null,"country":null,"countryCode":null})");
        // The text form puts the country first, the stringified form the city.
        QTest::newRow("full") << Location{text("Warsaw"), text("Poland"), text("PL")} << false << "Poland, Warsaw"
                              << "Location(city: Warsaw, country: Poland, countryCode: PL)"
                              << QByteArray(R"({"city":"Warsaw","country":"Poland","countryCode":"PL"})");
        // The code alone yields no text, yet JSON still has to carry "GE" through the round trip.
        QTest::newRow("code only is still undefined")
            << Location{std::nullopt, std::nullopt, text("GE")} << true << ""
            << "Location(city: null, country: null, countryCode: GE)"
            << QByteArray(R"({"city":null,"country":null,"countryCode":"GE"})");
        // With one part missing, no separator may remain.
        QTest::newRow("country only") << Location{std::nullopt, text("Portugal"), std::nullopt} << false << "Portugal"
                                      << "Location(city: null, country: Portugal, countryCode: null)"
                                      << QByteArray(R"({"city":null,"country":"Portugal","countryCode":null})");
        QTest::newRow("city only") << Location{text("London"), std::nullopt, std::nullopt} << false << "London"
                                   << "Location(city: London, country: null, countryCode: null)"
                                   << QByteArray(R"({"city":"London","country":null,"countryCode":null})");
    }

    void locationForms()
    {
        QFETCH(Location, location);
        QFETCH(bool, undefined);
        QFETCH(QString, stringified);
        QFETCH(QString, textForm);
        QFETCH(QByteArray, json);

        QCOMPARE(domain::isUndefined(location), undefined);
        QCOMPARE(domain::stringify(location), stringified);
        QCOMPARE(location.toString(), textForm);
        QCOMPARE(QJsonDocument(location.toJson()).toJson(QJsonDocument::Compact), json);
        QCOMPARE(Location::fromJson(QJsonDocument::fromJson(json).object()), location);
    }

    void mappers()
    {
        QCOMPARE(LocationMapper::fromEntity(std::nullopt), Location{});

        const protocol::Location warsaw{7, protocol::Country{1, QStringLiteral("Poland"), QStringLiteral("PL")},
                                        protocol::City{3, QStringLiteral("Warsaw"), 1}};
        const Location mapped = LocationMapper::fromEntity(warsaw);
        QCOMPARE(mapped, (Location{text("Warsaw"), text("Poland"), text("PL")}));
        QVERIFY(!domain::isUndefined(mapped));

        protocol::DeviceConnectionStatus status;
        status.ip = QStringLiteral("78.46.12.200");
        status.location = warsaw;
        status.isSecure = false;
        status.dateTime = QDateTime::currentDateTimeUtc();
        // The entity's dateTime has no counterpart in the expected record, so using the current
        // time cannot make this comparison unstable.
        QCOMPARE(ConnectionDataMapper::fromEntity(status), (domain::ConnectionData{status.ip, mapped, false}));

        // The same entity without a location must still map, to an empty Location; flipping
        // isSecure shows that the flag is really carried over.
        status.location.reset();
        status.isSecure = true;
        QCOMPARE(ConnectionDataMapper::fromEntity(status), (domain::ConnectionData{status.ip, Location{}, true}));
    }
};

QTEST_GUILESS_MAIN(TestConnectionRecords)
#include "test_connection_records.moc"
