#include "core/auto_update/ed25519_verifier.h"

#include <sodium.h>

namespace corvane {

// libsodium, linked statically where OpenSSL is not part of the program (the Windows build).
bool Ed25519Verifier::verify(const QByteArray &publicKey, const QByteArray &message, const QByteArray &signature)
{
    if (publicKey.size() != crypto_sign_PUBLICKEYBYTES || signature.size() != crypto_sign_BYTES)
        return false;
    // Thread-safe and idempotent; only a failed initialisation (no random source) answers -1.
    if (sodium_init() < 0)
        return false;
    return crypto_sign_verify_detached(reinterpret_cast<const unsigned char *>(signature.constData()),
                                       reinterpret_cast<const unsigned char *>(message.constData()),
                                       static_cast<unsigned long long>(message.size()),
                                       reinterpret_cast<const unsigned char *>(publicKey.constData())) == 0;
}

} // namespace corvane
