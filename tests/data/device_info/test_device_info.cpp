/*
 * Checks how DeviceInfoService puts a device description together from two sources: the identity
 * that init() reads through the reader factory, and the serial number that getDeviceInfo() asks of
 * a channel. Tests install fakes through the two factory setters, run the calls with syncAwait and
 * compare the merged result or the error text. The service's state is static and shared by the
 * tests, so cleanup() must reset it. The last test covers only the mapping to the wire type.
 */
#include "core/async/sync_await.h"
#include "core/errors/app_exception.h"
#include "data/device_info/device_info_service.h"
#include "data/mappers/device_info_mapper.h"
#include "platform/device_identity.h"
#include "platform/platform_error.h"

#include <QTest>

using namespace corvane;

namespace {
class FixedReader : public platform::DeviceIdentityReader
{
public:
    explicit FixedReader(platform::DeviceIdentity identity)
        : m_identity(std::move(identity))
    {
    }
    platform::DeviceIdentity read() override { return m_identity; }

private:
    platform::DeviceIdentity m_identity;
};

class ScriptedChannel : public BasePlatformInfo
{
public:
    // No value means the channel fails; an empty map is a valid reply that merely lacks a serial
    // number. The two must stay apart, as they lead to different errors.
    explicit ScriptedChannel(std::optional<QVariantMap> reply)
        : m_reply(std::move(reply))
    {
    }
    // Because of the co_return this is a coroutine, so the exception is stored in the task and
    // reaches the service when it awaits, not at the call.
    QCoro::Task<QVariantMap> getDeviceInfo() override
    {
        if (!m_reply)
            throw std::runtime_error("Failed to get device info: channel not implemented");
        co_return *m_reply;
    }

private:
    std::optional<QVariantMap> m_reply;
};

// The serial number differs from the "ABC123" and "S" of the channel replies, so a result shows
// which source it came from.
const platform::DeviceIdentity kIdentity{QStringLiteral("SN-1"), QStringLiteral("UUID-1"),
                                         QStringLiteral("ThinkPad X1"), QStringLiteral("DESK-7")};
} // namespace

class TestDeviceInfo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this after each test function and each data row, so no factory or identity
    // leaks into the next one.
    void cleanup() { DeviceInfoService::resetForTests(); }

    void replies_data()
    {
        QTest::addColumn<int>("kind"); // 0 map, 1 channel failure
        QTest::addColumn<QVariantMap>("reply");
        QTest::addColumn<QString>("error"); // empty: succeeds
        QTest::newRow("serial") << 0 << QVariantMap{{QStringLiteral("serialNumber"), QStringLiteral("ABC123")}}
                                << QString();
        QTest::newRow("extra keys") << 0
                                    << QVariantMap{{QStringLiteral("serialNumber"), QStringLiteral("ABC123")},
                                                   {QStringLiteral("x"), 1}}
                                    << QString();
        // A key holding a null value must give the same error as a missing key.
        QTest::newRow("null serial") << 0 << QVariantMap{{QStringLiteral("serialNumber"), QVariant()}}
                                     << QStringLiteral("errors.failedToGetSerialNumber");
        QTest::newRow("empty map") << 0 << QVariantMap{} << QStringLiteral("errors.failedToGetSerialNumber");
        // Only a prefix: the text after the colon is not compared.
        QTest::newRow("channel failure") << 1 << QVariantMap{} << QStringLiteral("Failed to get device info: ");
    }

    void replies()
    {
        QFETCH(int, kind);
        QFETCH(QVariantMap, reply);
        QFETCH(QString, error);
        DeviceInfoService::setReaderFactory([] { return std::make_unique<FixedReader>(kIdentity); });
        syncAwait(DeviceInfoService::init());
        // Captured by value, since the service keeps the factory until cleanup(), when this
        // function's locals are gone.
        DeviceInfoService::setChannelFactory([kind, reply] {
            return std::make_unique<ScriptedChannel>(kind == 0 ? std::optional<QVariantMap>(reply) : std::nullopt);
        });
        try {
            const domain::DeviceInfo info = syncAwait(DeviceInfoService::getDeviceInfo());
            QVERIFY2(error.isEmpty(), "succeeded where it should fail");
            // Serial number from the channel; the other three fields from the identity read by
            // init().
            QCOMPARE(info.serialNumber, QStringLiteral("ABC123"));
            QCOMPARE(info.udid, QStringLiteral("UUID-1"));
            QCOMPARE(info.model, QStringLiteral("ThinkPad X1"));
            QCOMPARE(info.name, QStringLiteral("DESK-7"));
        } catch (const AppException &e) {
            QVERIFY2(!error.isEmpty(), qPrintable(e.toString()));
            QVERIFY2(e.toString().startsWith(error), qPrintable(e.toString()));
            QVERIFY(e.message()); // a plain AppException carrying the text
        }
    }

    // With no channel factory set, the service's own channel fetches the serial number through the
    // reader at call time, so "SN-1" arrives although init() was skipped.
    void platformChannelReadsTheSerialAnew()
    {
        DeviceInfoService::setReaderFactory([] { return std::make_unique<FixedReader>(kIdentity); });
        const domain::DeviceInfo info = syncAwait(DeviceInfoService::getDeviceInfo());
        QCOMPARE(info.serialNumber, QStringLiteral("SN-1"));
        QVERIFY(info.udid.isEmpty()); // init() did not run: management data missing, still sent
    }

    void brokenManagementDataStillGivesADescription()
    {
        struct Broken : platform::DeviceIdentityReader
        {
            platform::DeviceIdentity read() override { throw platform::PlatformError(QStringLiteral("no WMI")); }
        };
        DeviceInfoService::setReaderFactory([] { return std::make_unique<Broken>(); });
        // Must finish normally although the reader throws; syncAwait would otherwise rethrow and
        // fail the test. The identity fields just stay empty.
        syncAwait(DeviceInfoService::init());
        DeviceInfoService::setChannelFactory([] {
            return std::make_unique<ScriptedChannel>(
                QVariantMap{{QStringLiteral("serialNumber"), QStringLiteral("S")}});
        });
        const auto info = syncAwait(DeviceInfoService::getDeviceInfo());
        QCOMPARE(info.serialNumber, QStringLiteral("S"));
        QVERIFY(info.model.isEmpty());
    }

    void wireDescriptionCopiesTheValues()
    {
        // Filled by position with distinct letters, so a serial number swapped with the name would
        // show.
        const domain::DeviceInfo info{QStringLiteral("S"), QStringLiteral("U"), QStringLiteral("M"),
                                      QStringLiteral("N"), domain::OperatingSystem::windows};
        const protocol::DeviceInfo entity = DeviceInfoMapper::toEntity(info);
        QCOMPARE(entity.serialNumber, QStringLiteral("S"));
        QCOMPARE(entity.name, QStringLiteral("N"));
        QCOMPARE(entity.system, protocol::OperatingSystem::windows);
    }
};

QTEST_GUILESS_MAIN(TestDeviceInfo)
#include "test_device_info.moc"
