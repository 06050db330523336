#pragma once

#include "data/keycloak/keycloak_session.h"
#include "domain/user/user.h"
#include "domain/user_role.h"

#include <QCoroTask>
#include <QString>

#include <memory>
#include <optional>

class QSettings;

namespace corvane {

namespace platform {
class DataProtection;
}

// The per-user preferences: "session", "user", "userRole", "isAuthorized". The "session" value is
// sealed with the system's per-user data protection; a value written earlier as plain JSON is still
// read, and sealed at its next write. A "session" the data protection calls damaged (it fails
// authentication with the key actually read) is removed and reads as none; one whose key store
// cannot give its key now (a locked, silent or dismissed keyring, DPAPI's master key not there yet:
// KeyStoreUnavailable) is kept and reads as none until a later read opens it; a "user" that cannot be
// parsed throws FormatError; a write the store refuses throws PlatformError. The store's file is
// owner-only (0600 in a 0700 folder on Linux) from before its first write.
class SharedPreferencesProvider
{
public:
    // `storePath` empty: the platform's own per-user store; otherwise an INI file (tests).
    SharedPreferencesProvider(std::shared_ptr<platform::DataProtection> protection, QString storePath = {});
    ~SharedPreferencesProvider();

    // A store that cannot be parsed is moved aside and a new one started; one that cannot be
    // read at all throws PlatformError.
    QCoro::Task<> initialize();

    QCoro::Task<std::optional<KeycloakSession>> getSession();
    // A write whose sealing is overtaken by clearSessionInfo() is dropped: sign-out wins.
    QCoro::Task<> setSession(KeycloakSession session);
    // setSession in two steps, for a sign-in that seals before the server keeps its login.
    struct SealedSession
    {
        QString text;
        quint64 generation = 0;
    };
    QCoro::Task<SealedSession> sealSession(KeycloakSession session);
    // Dropped when clearSessionInfo() came after the sealing.
    void storeSealedSession(const SealedSession &sealed);
    std::optional<domain::User> getUser() const;
    QCoro::Task<> setUser(domain::User user);
    std::optional<domain::UserRole> getUserRole() const;
    QCoro::Task<> setUserRole(domain::UserRole role);
    bool isAuthorized() const;
    QCoro::Task<> setAuthorized();
    bool isAllSetForLogin() const;
    QCoro::Task<> clearSessionInfo();
    // Which protection the stored session is under, for the support report.
    QString protectionInUse() const;

    static constexpr const char *sessionKey = "session";
    static constexpr const char *userKey = "user";
    static constexpr const char *userRoleKey = "userRole";
    static constexpr const char *isAuthorizedKey = "isAuthorized";

private:
    void openStore();
    void setAsideDamagedStore();
    QCoro::Task<KeycloakSession> readSession(QString text);
    void write(const char *key, const QVariant &value);
    void remove(const char *key);
    void sync();

    std::shared_ptr<platform::DataProtection> m_protection;
    QString m_storePath;
    std::unique_ptr<QSettings> m_settings;
    // Moves on whenever the stored session is dropped, so a write sealed before that is discarded.
    quint64 m_sessionGeneration = 0;
};

} // namespace corvane
