#include "core/localization/app_localization.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

using namespace corvane;

class TestAppLocalization : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(AppLocalization::init()); }

    void translatesWithNamedArguments_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<TranslationArgs>("args");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << QStringLiteral("errors.noInternet") << TranslationArgs{}
                               << QStringLiteral("No internet connection.");
        QTest::newRow("two args") << QStringLiteral("common.of")
                                  << TranslationArgs{{QStringLiteral("selected"), 2}, {QStringLiteral("total"), 7}}
                                  << QStringLiteral("2 of 7");
        QTest::newRow("value with braces is not substituted again")
            << QStringLiteral("time.hour") << TranslationArgs{{QStringLiteral("value"), QStringLiteral("{value}")}}
            << QStringLiteral("{value} h");
        QTest::newRow("missing key shows the key")
            << QStringLiteral("no.such.key") << TranslationArgs{} << QStringLiteral("no.such.key");
    }

    void translatesWithNamedArguments()
    {
        QFETCH(QString, key);
        QFETCH(TranslationArgs, args);
        QFETCH(QString, expected);
        QCOMPARE(AppLocalization::translate(key, args), expected);
    }

    void onlyEnUsIsSupported()
    {
        QCOMPARE(AppLocalization::supportedLocales().size(), 1);
        QCOMPARE(AppLocalization::supportedLocales().first().name(), QStringLiteral("en_US"));
    }

    // Every key the code asks for must be in the catalogue: scan the sources for translate("…").
    void everyKeyUsedInTheSourcesExists()
    {
        const QString root = QStringLiteral(CORVANE_SOURCE_DIR "/src");
        QDirIterator it(root, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        static const QRegularExpression use(
            QStringLiteral(R"re(translate\(\s*QStringLiteral\("([A-Za-z0-9_.]+)"\))re"));
        QStringList missing;
        while (it.hasNext()) {
            QFile f(it.next());
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(f.readAll());
            for (auto m = use.globalMatch(text); m.hasNext();) {
                const QString key = m.next().captured(1);
                if (!AppLocalization::contains(key))
                    missing << key;
            }
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char(' '))));
    }
};

QTEST_GUILESS_MAIN(TestAppLocalization)
#include "test_app_localization.moc"
