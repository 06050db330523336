/*
 * Loads the settings from the JSON file of the data folder, completes them and writes them back on
 * every successful load. Built-in defaults come first, stored values replace them, missing secrets
 * and keys are generated, and command-line options have the last word. The order matters, because
 * whatever stands at the end is what the next start reads. A folder or file that cannot be used
 * ends the load with a std::runtime_error.
 */
#include "dev_settings.h"

#include "dev_options.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QUuid>

#include <stdexcept>

namespace corvane::devserver {

namespace {

[[noreturn]] void fail(const QString &text)
{
    throw std::runtime_error(text.toStdString());
}

QByteArray randomKey()
{
    QByteArray key(32, Qt::Uninitialized);
    // The generator fills 32-bit words: 32 / 4 = 8 words cover the whole uninitialized buffer. A
    // length that is no multiple of 4 would leave its last bytes unset.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(key.data()), key.size() / 4);
    return key;
}

// The keys are raw bytes and go into JSON as Base64. The file is rewritten from this object, so a
// setting missing here would be lost on the next start; the names must match those read in
// loadOrCreate.
QJsonObject toJson(const DevSettings &s)
{
    return QJsonObject{{"clientSecret", s.clientSecret},
                       {"googleClientId", s.googleClientId},
                       {"signingKey", QString::fromLatin1(s.signingKey.toBase64())},
                       {"updateSigningKey", QString::fromLatin1(s.updateSigningKey.toBase64())},
                       {"secureNetworks", QJsonArray::fromStringList(s.secureNetworks)},
                       {"loopbackSeenAs", s.loopbackSeenAs}};
}

} // namespace

QString DevSettings::defaultGoogleClientId()
{
    return QStringLiteral("corvane-desktop-dev.apps.googleusercontent.test");
}

DevSettings DevSettings::loadOrCreate(const QString &dataDir, const DevOptions &options)
{
    if (!QDir().mkpath(dataDir))
        fail(QStringLiteral("cannot create the data folder %1").arg(dataDir));
    const QString path = QDir(dataDir).filePath(QString::fromLatin1(fileName));

    DevSettings s;
    s.googleClientId = defaultGoogleClientId();
    s.secureNetworks = {QStringLiteral("185.23.104.0/24"), QStringLiteral("91.198.174.0/24"),
                        QStringLiteral("10.0.0.0/8")};
    s.loopbackSeenAs = QStringLiteral("185.23.104.17");

    QFile file(path);
    if (file.exists()) {
        if (!file.open(QIODevice::ReadOnly))
            fail(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
        // A damaged file stops the start. Going on with defaults would generate new keys and
        // overwrite the stored ones below.
        if (error.error != QJsonParseError::NoError || !doc.isObject())
            fail(QStringLiteral("%1 is not a JSON object").arg(path));
        const QJsonObject o = doc.object();
        s.clientSecret = o.value("clientSecret").toString();
        s.googleClientId = o.value("googleClientId").toString(s.googleClientId);
        s.signingKey = QByteArray::fromBase64(o.value("signingKey").toString().toLatin1());
        s.updateSigningKey = QByteArray::fromBase64(o.value("updateSigningKey").toString().toLatin1());
        // A stored list replaces the defaults as a whole, so an empty array means no secure
        // networks at all.
        if (o.value("secureNetworks").isArray()) {
            s.secureNetworks.clear();
            for (const QJsonValue &v : o.value("secureNetworks").toArray())
                s.secureNetworks << v.toString();
        }
        s.loopbackSeenAs = o.value("loopbackSeenAs").toString(s.loopbackSeenAs);
    }
    if (s.clientSecret.isEmpty())
        s.clientSecret = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // Text that does not decode to enough bytes is replaced like a missing key. A longer signing
    // key is kept, while the update key must have exactly 32 bytes.
    if (s.signingKey.size() < 32)
        s.signingKey = randomKey();
    // Folders made before the update feed had a release get their key on the next start.
    if (s.updateSigningKey.size() != 32)
        s.updateSigningKey = randomKey();
    if (options.clientSecret)
        s.clientSecret = *options.clientSecret;
    if (options.googleClientId)
        s.googleClientId = *options.googleClientId;

    // QSaveFile writes to a temporary file and replaces the old one in commit(), so a failed write
    // leaves the previous settings in place. Errors of write() also show up there.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        fail(QStringLiteral("cannot write %1: %2").arg(path, out.errorString()));
    // Set before the write, so the secrets go into a file that already has the narrow permissions.
    out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    out.write(QJsonDocument(toJson(s)).toJson());
    if (!out.commit())
        fail(QStringLiteral("cannot write %1: %2").arg(path, out.errorString()));
    return s;
}

} // namespace corvane::devserver
