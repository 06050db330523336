/*
 * Turns the argument list into a DevOptions, or throws std::invalid_argument with a text for the
 * user. The parser first splits the arguments by the declared options; the values are then checked
 * one after the other, and the first problem ends the parse. Lifetimes, client secret and Google
 * client id stay unset when they are not given, so that later code can tell "not given" from a
 * value and fall back to its own default or the stored setting.
 */
#include "dev_options.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include <stdexcept>

namespace corvane::devserver {

namespace {

// Accepts whole numbers from 1 to 315360000, which is ten years of 365 days. The whole text must
// be a number, so "90s" and an empty value are refused as well.
qint64 positiveSeconds(const QString &name, const QString &text)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    if (!ok || value <= 0 || value > 10LL * 365 * 24 * 3600)
        throw std::invalid_argument(QStringLiteral("--%1 needs a positive number of seconds").arg(name).toStdString());
    return value;
}

} // namespace

DevOptions DevOptions::parse(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Development stand-in for the application server, the identity provider and Google sign-in"));
    parser.addHelpOption();
    // The default is given as text because it takes the same way through the number check below as
    // a typed value.
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Port on 127.0.0.1 (0 picks a free one)."),
                                  QStringLiteral("N"), QStringLiteral("8088"));
    const QCommandLineOption data(QStringLiteral("data"), QStringLiteral("Folder of the database and settings."),
                                  QStringLiteral("DIR"));
    const QCommandLineOption seed(QStringLiteral("seed"), QStringLiteral("Seed of a new database: demo or empty."),
                                  QStringLiteral("demo|empty"), QStringLiteral("demo"));
    const QCommandLineOption access(QStringLiteral("access-lifetime"), QStringLiteral("Access token lifetime."),
                                    QStringLiteral("SECONDS"));
    const QCommandLineOption refresh(QStringLiteral("refresh-lifetime"), QStringLiteral("Refresh token lifetime."),
                                     QStringLiteral("SECONDS"));
    const QCommandLineOption secret(QStringLiteral("client-secret"),
                                    QStringLiteral("Identity-provider client secret (stored in the data folder)."),
                                    QStringLiteral("S"));
    const QCommandLineOption google(QStringLiteral("google-client-id"),
                                    QStringLiteral("Google OAuth client id (stored in the data folder)."),
                                    QStringLiteral("ID"));
    const QCommandLineOption print(QStringLiteral("print-client-config"),
                                   QStringLiteral("Print the client's configuration JSON for this server and exit."));
    const QCommandLineOption release(
        QStringLiteral("publish-test-release"),
        QStringLiteral("Offer a signed test release in the update feed, one version above the client's."));
    const QCommandLineOption msi(
        QStringLiteral("test-release-msi"),
        QStringLiteral("With --publish-test-release: the MSI offered to Windows clients in windows/appcast.xml."),
        QStringLiteral("FILE"));
    const QCommandLineOption tamper(
        QStringLiteral("tamper-test-release"),
        QStringLiteral("With --publish-test-release: serve every test-release download with one byte changed."));
    parser.addOptions({port, data, seed, access, refresh, secret, google, print, release, msi, tamper});
    // parse() reports a problem through its result, where process() would print the message and
    // end the program itself. The price is that --help has to be handled by hand.
    if (!parser.parse(arguments))
        throw std::invalid_argument(parser.errorText().toStdString());
    // Help leaves by the same exception as an error, with the help text as its message. It comes
    // before the value checks, so "--help --port x" still shows the help.
    if (parser.isSet(QStringLiteral("help")))
        throw std::invalid_argument(parser.helpText().toStdString());
    // Catches a value typed after a plain switch: in "--print-client-config yes" the "yes" is left
    // over as a positional argument.
    if (!parser.positionalArguments().isEmpty())
        throw std::invalid_argument("unexpected argument: " + parser.positionalArguments().first().toStdString());

    DevOptions o;
    bool ok = false;
    const uint portValue = parser.value(port).toUInt(&ok);
    // The range must be checked before the narrowing to quint16: 65536 would turn into 0, which
    // asks for a free port instead of failing.
    if (!ok || portValue > 65535)
        throw std::invalid_argument("--port needs a number from 0 to 65535");
    o.port = quint16(portValue);
    o.dataDir = parser.value(data);
    o.seed = parser.value(seed);
    // The comparison is exact, so "Demo" is refused.
    if (o.seed != QLatin1String("demo") && o.seed != QLatin1String("empty"))
        throw std::invalid_argument("--seed is demo or empty");
    // When absent, the lifetime stays unset and DevStack puts in its own default.
    if (parser.isSet(access))
        o.accessLifetime = positiveSeconds(QStringLiteral("access-lifetime"), parser.value(access));
    if (parser.isSet(refresh))
        o.refreshLifetime = positiveSeconds(QStringLiteral("refresh-lifetime"), parser.value(refresh));
    if (parser.isSet(secret)) {
        // Blank text counts as empty. DevSettings applies this value after it has filled in a
        // missing secret, so an empty one let through here would be stored as it is.
        if (parser.value(secret).trimmed().isEmpty())
            throw std::invalid_argument("--client-secret must not be empty");
        o.clientSecret = parser.value(secret).trimmed();
    }
    if (parser.isSet(google)) {
        if (parser.value(google).trimmed().isEmpty())
            throw std::invalid_argument("--google-client-id must not be empty");
        o.googleClientId = parser.value(google).trimmed();
    }
    o.printClientConfig = parser.isSet(print);
    o.publishTestRelease = parser.isSet(release);
    // Both options only change how the test release is served, so without one they would be
    // ignored silently; the user gets an error instead.
    if ((parser.isSet(msi) || parser.isSet(tamper)) && !o.publishTestRelease)
        throw std::invalid_argument("--test-release-msi and --tamper-test-release need --publish-test-release");
    if (parser.isSet(msi)) {
        const QFileInfo file(parser.value(msi));
        // Checked here so that a wrong path is reported as a command-line error, before any data
        // folder is touched.
        if (!file.isFile() || !file.isReadable() || file.size() == 0)
            throw std::invalid_argument("--test-release-msi: " + file.filePath().toStdString() +
                                        " is no readable, non-empty file");
        // Kept as an absolute path, so a later change of the working directory does not matter.
        o.testReleaseMsi = file.absoluteFilePath();
    }
    o.tamperTestRelease = parser.isSet(tamper);
    return o;
}

} // namespace corvane::devserver
