#include "core/auto_update/ed25519_verifier.h"

namespace corvane {

// Built where OpenSSL is not linked: no signature can be checked, so none is accepted and the appcast
// updater never installs anything.
bool Ed25519Verifier::verify(const QByteArray &, const QByteArray &, const QByteArray &)
{
    return false;
}

} // namespace corvane
