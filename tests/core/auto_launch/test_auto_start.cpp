#include "core/async/sync_await.h"
#include "core/auto_launch/auto_launch_service.h"
#include "core/package_info/package_info_manager.h"
#include "platform/auto_start.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace corvane;

class TestAutoStart : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_configHome;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_configHome.isValid());
        qputenv("XDG_CONFIG_HOME", m_configHome.path().toUtf8());
    }

    void entryRoundTrip_data()
    {
        QTest::addColumn<QString>("appName");
        QTest::addColumn<QString>("executable");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("plain") << "Corvane"
                               << "/opt/corvane/bin/corvane"
                               << "Corvane.desktop";
        QTest::newRow("spaces") << "Corvane"
                                << "/home/a b/My Apps/corvane"
                                << "Corvane.desktop";
        QTest::newRow("shell and field-code characters") << "Corvane"
                                                         << R"(/tmp/x$HOME/"q"/`b`/50%/back\slash/c)"
                                                         << "Corvane.desktop";
        QTest::newRow("non-ascii") << "Corvane"
                                   << "/home/jürgen/Программы/corvane"
                                   << "Corvane.desktop";
        QTest::newRow("name that is no file name") << "../Cor vane"
                                                   << "/opt/c"
                                                   << "app..-Cor-vane.desktop";
    }

    void entryRoundTrip()
    {
        QFETCH(QString, appName);
        QFETCH(QString, executable);
        QFETCH(QString, fileName);

        platform::enableAutoStart(appName, executable);
        const QString entry = m_configHome.filePath(QStringLiteral("autostart/") + fileName);
        QVERIFY2(QFile::exists(entry), qPrintable(entry));
        QCOMPARE(platform::autoStartExecutable(appName), std::optional<QString>(executable));

        // Written again at the next start from another place: replaced, not duplicated.
        platform::enableAutoStart(appName, QStringLiteral("/usr/bin/corvane"));
        QCOMPARE(platform::autoStartExecutable(appName), std::optional<QString>(QStringLiteral("/usr/bin/corvane")));
        QCOMPARE(QDir(m_configHome.filePath(QStringLiteral("autostart"))).entryList(QDir::Files).size(), 1);

        platform::disableAutoStart(appName);
        QCOMPARE(platform::autoStartExecutable(appName), std::nullopt);
        QVERIFY(!QFile::exists(entry));
    }

    void disabledOrBrokenEntriesAreNoRegistration_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("hidden") << QByteArray("[Desktop Entry]\nType=Application\nExec=/opt/c\nHidden=true\n");
        QTest::newRow("disabled") << QByteArray("[Desktop Entry]\nExec=/opt/c\nX-GNOME-Autostart-enabled=false\n");
        QTest::newRow("no exec") << QByteArray("[Desktop Entry]\nType=Application\n");
        QTest::newRow("unterminated quote") << QByteArray("[Desktop Entry]\nExec=\"/opt/c\n");
        QTest::newRow("exec in another group") << QByteArray("[Other]\nExec=/opt/c\n");
    }

    void disabledOrBrokenEntriesAreNoRegistration()
    {
        QFETCH(QByteArray, content);
        QDir().mkpath(m_configHome.filePath(QStringLiteral("autostart")));
        QFile file(m_configHome.filePath(QStringLiteral("autostart/Corvane.desktop")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        QCOMPARE(platform::autoStartExecutable(QStringLiteral("Corvane")), std::nullopt);
        platform::disableAutoStart(QStringLiteral("Corvane"));
    }

    void relativeExecutableIsRefused()
    {
        QVERIFY_THROWS_EXCEPTION(platform::AutoStartError,
                                 platform::enableAutoStart(QStringLiteral("Corvane"), QStringLiteral("bin/corvane")));
    }

    void setupRegistersTheRunningProgramUnderItsName()
    {
        const AppInfo info = syncAwait(PackageInfoManager::getAppInfo());
        QCOMPARE(info.appName, QStringLiteral(CORVANE_TEST_APP_NAME));
        QCOMPARE(info.version, QStringLiteral(CORVANE_TEST_VERSION));
        QCOMPARE(info.fullVersion(), QStringLiteral(CORVANE_TEST_VERSION "." CORVANE_TEST_BUILD_NUMBER));

        syncAwait(AutoLaunchService::setup());
        QCOMPARE(platform::autoStartExecutable(info.appName),
                 std::optional<QString>(QCoreApplication::applicationFilePath()));
        platform::disableAutoStart(info.appName);
    }

    void unwritableConfigHomeDoesNotStopStartUp()
    {
        // A file where the folder should be: the entry cannot be written.
        QTemporaryDir blocked;
        QFile blocker(blocked.filePath(QStringLiteral("autostart")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        qputenv("XDG_CONFIG_HOME", blocked.path().toUtf8());
        QVERIFY_THROWS_EXCEPTION(platform::AutoStartError,
                                 platform::enableAutoStart(QStringLiteral("Corvane"), QStringLiteral("/opt/c")));
        syncAwait(AutoLaunchService::setup()); // logs, does not throw
        qputenv("XDG_CONFIG_HOME", m_configHome.path().toUtf8());
    }
};

QTEST_GUILESS_MAIN(TestAutoStart)
#include "test_auto_start.moc"
