// Start at log-on through the platform interface, as the client calls it: the value under the current
// user's Run key holds the executable's native path, quoted when it has a space, reads back unquoted,
// and is removed again. The registry is Wine's (or Windows'); the value name is this run's own.

#include "platform/auto_start.h"

#include <QCoreApplication>
#include <QTest>

#include <windows.h>

using namespace corvane;

namespace {
const wchar_t kRunKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// The stored text exactly, or nothing when there is no such value.
std::optional<QString> rawRunValue(const QString &name)
{
    const std::wstring wideName = name.toStdWString();
    DWORD bytes = 0;
    if (RegGetValueW(HKEY_CURRENT_USER, kRunKey, wideName.c_str(), RRF_RT_REG_SZ, nullptr, nullptr, &bytes) !=
        ERROR_SUCCESS)
        return std::nullopt;
    std::wstring text(bytes / sizeof(wchar_t), L'\0');
    if (RegGetValueW(HKEY_CURRENT_USER, kRunKey, wideName.c_str(), RRF_RT_REG_SZ, nullptr, text.data(), &bytes) !=
        ERROR_SUCCESS)
        return std::nullopt;
    text.resize(bytes / sizeof(wchar_t));
    while (!text.empty() && text.back() == L'\0')
        text.pop_back();
    return QString::fromStdWString(text);
}
} // namespace

class TestAdapterAutoStart : public QObject
{
    Q_OBJECT

    const QString m_name = QStringLiteral("Corvane adapter test %1").arg(QCoreApplication::applicationPid());

private Q_SLOTS:
    void cleanup() { platform::disableAutoStart(m_name); }

    void theRunValueIsWrittenReadAndRemoved_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("readBack");
        QTest::newRow("a space: quoted") << "C:\\Program Files\\Corvane\\corvane.exe"
                                         << "\"C:\\Program Files\\Corvane\\corvane.exe\""
                                         << "C:\\Program Files\\Corvane\\corvane.exe";
        QTest::newRow("forward slashes become native") << "C:/Program Files/Corvane/corvane.exe"
                                                       << "\"C:\\Program Files\\Corvane\\corvane.exe\""
                                                       << "C:\\Program Files\\Corvane\\corvane.exe";
        QTest::newRow("no space: as it is") << "C:\\Corvane\\corvane.exe"
                                            << "C:\\Corvane\\corvane.exe"
                                            << "C:\\Corvane\\corvane.exe";
        QTest::newRow("non-ASCII folder") << QStringLiteral("C:\\Users\\J\u00fcrgen \u00d8st\\corvane.exe")
                                          << QStringLiteral("\"C:\\Users\\J\u00fcrgen \u00d8st\\corvane.exe\"")
                                          << QStringLiteral("C:\\Users\\J\u00fcrgen \u00d8st\\corvane.exe");
    }

    void theRunValueIsWrittenReadAndRemoved()
    {
        QFETCH(QString, given);
        QFETCH(QString, stored);
        QFETCH(QString, readBack);
        platform::enableAutoStart(m_name, given);
        QCOMPARE(rawRunValue(m_name), std::optional<QString>(stored));
        QCOMPARE(platform::autoStartExecutable(m_name), std::optional<QString>(readBack));

        // Written again from elsewhere: the one value now names the new place.
        platform::enableAutoStart(m_name, QStringLiteral("D:\\Moved Here\\corvane.exe"));
        QCOMPARE(rawRunValue(m_name), std::optional<QString>(QStringLiteral("\"D:\\Moved Here\\corvane.exe\"")));

        platform::disableAutoStart(m_name);
        QCOMPARE(rawRunValue(m_name), std::nullopt);
        QCOMPARE(platform::autoStartExecutable(m_name), std::nullopt);
        platform::disableAutoStart(m_name); // nothing there: harmless
    }
};

QTEST_GUILESS_MAIN(TestAdapterAutoStart)
#include "test_adapter_auto_start.moc"
