#pragma once

#include <QByteArray>

namespace corvane {

// Checks Ed25519 signatures of downloaded updates.
class Ed25519Verifier
{
public:
    // `publicKey`: the 32 raw key bytes; `signature`: the 64 raw signature bytes. A key or signature
    // of the wrong size, or any library failure, answers false.
    static bool verify(const QByteArray &publicKey, const QByteArray &message, const QByteArray &signature);
};

} // namespace corvane
