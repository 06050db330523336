/*
 * Signs and checks compact tokens of three base64url parts: header, claims and signature. Signing
 * computes the HMAC over the first two encoded parts, and verifying repeats that over the text
 * received. The contents are parsed only after the signature matches, so unsigned input never
 * reaches the JSON parser.
 */
#include "jwt_codec.h"

#include <QJsonDocument>
#include <QList>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

namespace corvane::devserver {

namespace {

// Compact tokens use the URL alphabet without "=" padding, so they fit in URLs and headers
// unescaped.
constexpr auto base64url = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

} // namespace

JwtCodec::JwtCodec(QByteArray key)
    : m_key(std::move(key))
{
}

QByteArray JwtCodec::hmacSha256(const QByteArray &key, const QByteArray &data)
{
    // The buffer fits the largest digest OpenSSL has; length reports the bytes written, 32 for
    // SHA-256, and only those are returned.
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha256(), key.constData(), int(key.size()), reinterpret_cast<const unsigned char *>(data.constData()),
         size_t(data.size()), out, &length);
    return QByteArray(reinterpret_cast<const char *>(out), int(length));
}

QByteArray JwtCodec::sign(const QJsonObject &claims) const
{
    const QJsonObject header{{"alg", "HS256"}, {"typ", "JWT"}};
    const QByteArray signingInput = QJsonDocument(header).toJson(QJsonDocument::Compact).toBase64(base64url) + '.' +
                                    QJsonDocument(claims).toJson(QJsonDocument::Compact).toBase64(base64url);
    return signingInput + '.' + hmacSha256(m_key, signingInput).toBase64(base64url);
}

std::optional<QJsonObject> JwtCodec::verify(const QByteArray &token) const
{
    const QList<QByteArray> parts = token.split('.');
    // Empty parts count too, so "a.b." passes here with an empty signature and is refused by the
    // size comparison below.
    if (parts.size() != 3)
        return std::nullopt;
    // Without the abort option the decoder would skip illegal characters, and differently spelled
    // signatures would decode to the same bytes.
    const auto signature = QByteArray::fromBase64Encoding(parts[2], QByteArray::Base64UrlEncoding |
                                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!signature)
        return std::nullopt;
    // The received text itself is hashed, because decoding and re-encoding the JSON could change
    // its bytes and break a good signature.
    const QByteArray expected = hmacSha256(m_key, parts[0] + '.' + parts[1]);
    // Sizes must match first, since CRYPTO_memcmp reads the same count from both buffers. It takes
    // the same time wherever the bytes differ.
    if (expected.size() != (*signature).size() ||
        CRYPTO_memcmp(expected.constData(), (*signature).constData(), size_t(expected.size())) != 0)
        return std::nullopt;

    const auto header = QByteArray::fromBase64Encoding(parts[0], QByteArray::Base64UrlEncoding |
                                                                     QByteArray::AbortOnBase64DecodingErrors);
    const auto payload = QByteArray::fromBase64Encoding(parts[1], QByteArray::Base64UrlEncoding |
                                                                      QByteArray::AbortOnBase64DecodingErrors);
    if (!header || !payload)
        return std::nullopt;
    // Only HS256 is ever issued here; any other algorithm in the header is a forgery attempt.
    if (QJsonDocument::fromJson(*header).object().value("alg").toString() != QLatin1String("HS256"))
        return std::nullopt;
    const QJsonDocument doc = QJsonDocument::fromJson(*payload);
    if (!doc.isObject())
        return std::nullopt;
    return doc.object();
}

} // namespace corvane::devserver
