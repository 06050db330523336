#pragma once

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

namespace corvane::test {

// An unsigned JWT carrying the given claims; the client never checks signatures.
inline QString makeToken(const QJsonObject &claims, bool padded = false)
{
    const auto options =
        padded ? QByteArray::Base64UrlEncoding : QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;
    const QByteArray header = QByteArray("{\"alg\":\"none\"}").toBase64(options);
    const QByteArray payload = QJsonDocument(claims).toJson(QJsonDocument::Compact).toBase64(options);
    return QString::fromLatin1(header + '.' + payload + ".c2ln");
}

// A token issued `issuedSecondsAgo` before `now` that expires `expiresInSeconds` after it.
inline QString makeTimedToken(const QDateTime &now, qint64 issuedSecondsAgo, qint64 expiresInSeconds)
{
    const qint64 t = now.toSecsSinceEpoch();
    return makeToken(QJsonObject{{QStringLiteral("iat"), double(t - issuedSecondsAgo)},
                                 {QStringLiteral("exp"), double(t + expiresInSeconds)},
                                 {QStringLiteral("sub"), QStringLiteral("user-1")}});
}

} // namespace corvane::test
