#include "data/preferences/shared_preferences_provider.h"

#include "core/errors/format_error.h"
#include "data/preferences/user_json.h"
#include "platform/data_protection.h"
#include "platform/owner_only_file.h"
#include "platform/platform_error.h"

#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QSettings>

Q_LOGGING_CATEGORY(lcPreferences, "corvane.preferences")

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
    openStore();
}

SharedPreferencesProvider::~SharedPreferencesProvider() = default;

QCoro::Task<> SharedPreferencesProvider::initialize()
{
    if (m_settings->status() == QSettings::FormatError)
        setAsideDamagedStore();
    if (m_settings->status() != QSettings::NoError)
        throw platform::PlatformError(
            QStringLiteral("preferences: the store %1 cannot be read").arg(m_settings->fileName()));
    co_return;
}

void SharedPreferencesProvider::setAsideDamagedStore()
{
    // A store that cannot be parsed would stop every start at the splash screen. It is kept beside
    // the new one for whoever wants to look at it; what it held is signed-in state that a new
    // sign-in rebuilds.
    const QString path = m_settings->fileName();
    m_settings.reset();
    const QString aside = path + QStringLiteral(".damaged-") +
                          QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddThhmmss"));
    if (QFile::rename(path, aside))
        qCWarning(lcPreferences).noquote()
            << "the preferences store" << path << "could not be parsed; moved to" << aside;
    else
        qCWarning(lcPreferences).noquote() << "the preferences store" << path << "could not be parsed nor moved aside";
    openStore();
}

void SharedPreferencesProvider::openStore()
{
    if (m_storePath.isEmpty())
        m_settings = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                                 QStringLiteral("Corvane"), QStringLiteral("corvane"));
    else
        m_settings = std::make_unique<QSettings>(m_storePath, QSettings::IniFormat);
    // The store holds the sealed session and the profile. QSettings replaces its file atomically
    // (a new file renamed over the old one) and gives the new file the old one's rights; a file it
    // creates itself would be 0644. So the file exists owner-only before the first write, and one
    // left wider by an earlier version is narrowed.
    try {
        platform::restrictToOwner(m_settings->fileName());
    } catch (const platform::PlatformError &e) {
        qCWarning(lcPreferences).noquote() << "the preferences store cannot be made private:" << e.text();
    }
}

QCoro::Task<std::optional<KeycloakSession>> SharedPreferencesProvider::getSession()
{
    const QVariant stored = m_settings->value(key(sessionKey));
    if (!stored.isValid())
        co_return std::nullopt;
    try {
        co_return co_await readSession(stored.toString());
    } catch (const platform::KeyStoreUnavailable &e) {
        // Not now is not never: a locked or silent keyring says nothing about the value. It stays
        // for the next read (each read asks the key store again); until then there is no session.
        qCWarning(lcPreferences).noquote() << "the stored session is kept but cannot be read now:" << e.what();
        co_return std::nullopt;
    } catch (const std::exception &e) {
        // A damaged value or a sealing key that is gone (a keyring reset, a moved profile) can never
        // be read again; keeping it would fail every call, login included, at every start. Without
        // it the user simply signs in anew. The content is never logged, only why it failed.
        qCWarning(lcPreferences).noquote() << "the stored session is unreadable and is removed:" << e.what();
    }
    ++m_sessionGeneration;
    try {
        remove(sessionKey);
    } catch (const std::exception &e) {
        qCWarning(lcPreferences).noquote() << e.what();
    }
    co_return std::nullopt;
}

QCoro::Task<KeycloakSession> SharedPreferencesProvider::readSession(QString text)
{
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
    storeSealedSession(co_await sealSession(std::move(session)));
}

QCoro::Task<SharedPreferencesProvider::SealedSession> SharedPreferencesProvider::sealSession(KeycloakSession session)
{
    const QByteArray json = QJsonDocument(session.toJson()).toJson(QJsonDocument::Compact);
    SealedSession sealed;
    sealed.generation = m_sessionGeneration;
    sealed.text = kSealedPrefix + QString::fromLatin1((co_await m_protection->protect(json)).toBase64());
    co_return sealed;
}

void SharedPreferencesProvider::storeSealedSession(const SealedSession &sealed)
{
    // Sealing may wait for a key store; a sign-out in the meantime wins over this write.
    if (sealed.generation != m_sessionGeneration)
        return;
    write(sessionKey, sealed.text);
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
    ++m_sessionGeneration;
    remove(sessionKey);
    remove(userKey);
    write(isAuthorizedKey, false);
    co_return;
}

QString SharedPreferencesProvider::protectionInUse() const
{
    return m_protection->protectionInUse();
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
