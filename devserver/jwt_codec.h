#pragma once

#include <QByteArray>
#include <QJsonObject>

#include <optional>

namespace corvane::devserver {

// Compact JWTs signed with HMAC-SHA256. The key never leaves the server's data folder.
class JwtCodec
{
public:
    explicit JwtCodec(QByteArray key);

    QByteArray sign(const QJsonObject &claims) const;
    // The claims of a token whose signature checks out with this key; nothing otherwise.
    // Expiry is the caller's business: an expired token is still well formed.
    std::optional<QJsonObject> verify(const QByteArray &token) const;

    static QByteArray hmacSha256(const QByteArray &key, const QByteArray &data);

private:
    QByteArray m_key;
};

} // namespace corvane::devserver
