#include "data/preferences/shared_preferences_provider.h"

#include "core/errors/format_error.h"
#include "data/preferences/user_json.h"
#include "platform/data_protection.h"
#include "platform/platform_error.h"

#include <QJsonDocument>
#include <QSettings>

namespace corvane {

namespace {
// Marks a sealed "session" value; anything else is read as the plain JSON of older versions.
const QString kSealedPrefix = QStringLiteral("sealed:");

QJsonObject parseObject(const QByteArray &text, const char *what)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        throw FormatError(QStringLiteral("stored %1 is not a JSON object").arg(QLatin1String(what)));
    return doc.object();
}

QString key(const char *k)
{
    return QString::fromLatin1(k);
}
} // namespace

SharedPreferencesProvider::SharedPreferencesProvider(std::shared_ptr<platform::DataProtection> protection,
                                                     QString storePath)
    : m_protection(std::move(protection))
    , m_storePath(std::move(storePath))
{
    // Opening the store is cheap; doing it here means no operation can meet an unopened store.
    if (m_storePath.isEmpty())
        m_settings = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                                 QStringLiteral("Corvane"), QStringLiteral("corvane"));
    else
        m_settings = std::make_unique<QSettings>(m_storePath, QSettings::IniFormat);
}

SharedPreferencesProvider::~SharedPreferencesProvider() = default;

QCoro::Task<> SharedPreferencesProvider::initialize()
{
    if (m_settings->status() == QSettings::FormatError)
        throw platform::PlatformError(
            QStringLiteral("preferences: the store %1 is damaged").arg(m_settings->fileName()));
    co_return;
}

QCoro::Task<std::optional<KeycloakSession>> SharedPreferencesProvider::getSession()
{
    const QVariant stored = m_settings->value(key(sessionKey));
    if (!stored.isValid())
        co_return std::nullopt;
    const QString text = stored.toString();
    QByteArray json;
    if (text.startsWith(kSealedPrefix)) {
        const auto sealed = QByteArray::fromBase64Encoding(text.mid(kSealedPrefix.size()).toLatin1(),
                                                           QByteArray::AbortOnBase64DecodingErrors);
        if (!sealed)
            throw FormatError(QStringLiteral("stored session is damaged"));
        json = co_await m_protection->unprotect(*sealed);
    } else {
        json = text.toUtf8();
    }
    co_return KeycloakSession::fromJson(parseObject(json, "session"));
}

QCoro::Task<> SharedPreferencesProvider::setSession(KeycloakSession session)
{
    const QByteArray json = QJsonDocument(session.toJson()).toJson(QJsonDocument::Compact);
    const QByteArray sealed = co_await m_protection->protect(json);
    write(sessionKey, kSealedPrefix + QString::fromLatin1(sealed.toBase64()));
}

std::optional<domain::User> SharedPreferencesProvider::getUser() const
{
    const QVariant stored = m_settings->value(key(userKey));
    if (!stored.isValid())
        return std::nullopt;
    return userFromJson(parseObject(stored.toString().toUtf8(), "user"));
}

QCoro::Task<> SharedPreferencesProvider::setUser(domain::User user)
{
    write(userKey, QString::fromUtf8(QJsonDocument(userToJson(user)).toJson(QJsonDocument::Compact)));
    co_return;
}

std::optional<domain::UserRole> SharedPreferencesProvider::getUserRole() const
{
    const QVariant stored = m_settings->value(key(userRoleKey));
    if (!stored.isValid())
        return std::nullopt;
    return domain::userRoleFromName(stored.toString());
}

QCoro::Task<> SharedPreferencesProvider::setUserRole(domain::UserRole role)
{
    write(userRoleKey, domain::userRoleName(role));
    co_return;
}

bool SharedPreferencesProvider::isAuthorized() const
{
    const QVariant stored = m_settings->value(key(isAuthorizedKey));
    // The INI store keeps booleans as text.
    return stored.isValid() && (stored.toString() == QLatin1String("true") || stored.toBool());
}

QCoro::Task<> SharedPreferencesProvider::setAuthorized()
{
    write(isAuthorizedKey, true);
    co_return;
}

bool SharedPreferencesProvider::isAllSetForLogin() const
{
    return m_settings->contains(key(userKey));
}

QCoro::Task<> SharedPreferencesProvider::clearSessionInfo()
{
    remove(sessionKey);
    remove(userKey);
    write(isAuthorizedKey, false);
    co_return;
}

void SharedPreferencesProvider::write(const char *k, const QVariant &value)
{
    m_settings->setValue(key(k), value);
    sync();
}

void SharedPreferencesProvider::remove(const char *k)
{
    m_settings->remove(key(k));
    sync();
}

void SharedPreferencesProvider::sync()
{
    m_settings->sync();
    if (m_settings->status() != QSettings::NoError)
        throw platform::PlatformError(
            QStringLiteral("preferences: the store %1 cannot be written").arg(m_settings->fileName()));
}

} // namespace corvane
