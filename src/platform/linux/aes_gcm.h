#pragma once

#include <QByteArray>

namespace corvane::platform::linux_impl {

// AES-256-GCM with a fresh random 96-bit nonce per message. The output is nonce ‖ ciphertext ‖ tag;
// `associated` is authenticated but not stored. Both throw PlatformError on any failure, and open()
// refuses altered or foreign bytes.
QByteArray aesGcmSeal(const QByteArray &key, const QByteArray &plain, const QByteArray &associated);
QByteArray aesGcmOpen(const QByteArray &key, const QByteArray &sealed, const QByteArray &associated);
QByteArray randomBytes(int count);

} // namespace corvane::platform::linux_impl
