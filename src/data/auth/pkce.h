#pragma once

#include <QByteArray>
#include <QString>

namespace corvane::pkce {

// A high-entropy random text of URL-safe characters (43 characters: 32 random bytes, base64url).
QString randomUrlSafeText();
// The S256 code challenge of a verifier: base64url(SHA-256(verifier)) without padding.
QString s256Challenge(const QString &verifier);

} // namespace corvane::pkce
