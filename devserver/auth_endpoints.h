#pragma once

#include <QJsonObject>
#include <QJsonValue>

namespace corvane::devserver {

struct Caller;
struct ServerContext;

// "authorization.login", "authorization.refreshToken", "authorization.logout".
class AuthEndpoints
{
public:
    explicit AuthEndpoints(ServerContext &context) : m_context(context) {}

    // The session being opened or renewed is not stored by the client yet, so these two are
    // authenticated by the tokens of their input, not by the body's key.
    QJsonValue login(const QJsonObject &body) const;
    QJsonValue refreshToken(const QJsonObject &body) const;
    QJsonValue logout(const Caller &caller) const;

private:
    ServerContext &m_context;
};

} // namespace corvane::devserver
