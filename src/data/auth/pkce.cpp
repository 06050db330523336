/*
 * Produces the two texts of a PKCE exchange: a random verifier and the SHA-256 challenge derived
 * from it.
 */
#include "data/auth/pkce.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

#include <array>

namespace corvane::pkce {

namespace {
constexpr auto kUrlSafe = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;
}

QString randomUrlSafeText()
{
    // The system generator draws from the operating system's cryptographic source.
    std::array<quint32, 8> words{};
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    // Eight 32-bit words give 32 bytes; base64 makes 44 characters of them, the last a "=" that
    // kUrlSafe drops.
    const QByteArray bytes(reinterpret_cast<const char *>(words.data()), int(sizeof(words)));
    return QString::fromLatin1(bytes.toBase64(kUrlSafe));
}

QString s256Challenge(const QString &verifier)
{
    return QString::fromLatin1(
        QCryptographicHash::hash(verifier.toLatin1(), QCryptographicHash::Sha256).toBase64(kUrlSafe));
}

} // namespace corvane::pkce
