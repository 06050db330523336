#pragma once

#include <QByteArray>
#include <QJsonObject>

namespace corvane::devserver {

struct Caller;
struct ServerContext;

// "authorization.login", "authorization.refreshToken", "authorization.logout". Results are JSON text.
class AuthEndpoints
{
public:
    explicit AuthEndpoints(ServerContext &context)
        : m_context(context)
    {
    }

    // The session being opened or renewed is not stored by the client yet, so these two are
    // authenticated by the tokens of their input, not by the body's key.
    QByteArray login(const QJsonObject &body) const;
    QByteArray refreshToken(const QJsonObject &body) const;
    QByteArray logout(const Caller &caller) const;

private:
    ServerContext &m_context;
};

} // namespace corvane::devserver
