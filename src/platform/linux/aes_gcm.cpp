/*
 * Encrypts and decrypts whole byte strings through OpenSSL's EVP calls. Sealing draws its nonce
 * from randomBytes() and packs nonce, ciphertext and tag together; opening cuts them apart by the
 * same fixed sizes, so the two functions must change together, and the caller must pass the same
 * associated bytes to both. No state survives a call, since each seal or open gets its own cipher
 * context. The EVP results are chained in one flag, so the first failure skips the remaining steps
 * and ends in a PlatformError.
 */
#include "platform/linux/aes_gcm.h"

#include "platform/platform_error.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

namespace corvane::platform::linux_impl {

namespace {
constexpr int kKeySize = 32;
constexpr int kNonceSize = 12;
constexpr int kTagSize = 16;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

CipherContext newContext()
{
    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx)
        throw PlatformError(QStringLiteral("data protection: no cipher context"));
    return ctx;
}

const unsigned char *bytes(const QByteArray &a)
{
    return reinterpret_cast<const unsigned char *>(a.constData());
}
unsigned char *bytes(QByteArray &a)
{
    return reinterpret_cast<unsigned char *>(a.data());
}

void checkKey(const QByteArray &key)
{
    // The EVP init calls take a bare pointer and read 32 bytes from it, so a shorter key would be
    // read past its end.
    if (key.size() != kKeySize)
        throw PlatformError(QStringLiteral("data protection: the data key has the wrong size"));
}
} // namespace

QByteArray randomBytes(int count)
{
    QByteArray out(count, Qt::Uninitialized);
    if (RAND_bytes(bytes(out), count) != 1)
        throw PlatformError(QStringLiteral("data protection: no random bytes"));
    return out;
}

QByteArray aesGcmSeal(const QByteArray &key, const QByteArray &plain, const QByteArray &associated)
{
    checkKey(key);
    const QByteArray nonce = randomBytes(kNonceSize);
    auto ctx = newContext();
    QByteArray cipher(plain.size(), Qt::Uninitialized);
    QByteArray tag(kTagSize, Qt::Uninitialized);
    int len = 0;
    bool ok = EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, bytes(key), bytes(nonce)) == 1;
    ok = ok && (associated.isEmpty() ||
                EVP_EncryptUpdate(ctx.get(), nullptr, &len, bytes(associated), int(associated.size())) == 1);
    ok = ok &&
         (plain.isEmpty() || EVP_EncryptUpdate(ctx.get(), bytes(cipher), &len, bytes(plain), int(plain.size())) == 1);
    // With an empty plain text, len may still hold the length of the associated bytes, which is no
    // offset into cipher; hence the explicit 0.
    ok = ok && EVP_EncryptFinal_ex(ctx.get(), bytes(cipher) + (plain.isEmpty() ? 0 : len), &len) == 1;
    ok = ok && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, tag.data()) == 1;
    if (!ok)
        throw PlatformError(QStringLiteral("data protection: sealing failed"));
    return nonce + cipher + tag;
}

QByteArray aesGcmOpen(const QByteArray &key, const QByteArray &sealed, const QByteArray &associated)
{
    checkKey(key);
    // An empty plain text seals to 12 + 16 = 28 bytes, the shortest value accepted. With 27 the
    // length given to mid() below would be -1, which means "to the end".
    if (sealed.size() < kNonceSize + kTagSize)
        throw PlatformError(QStringLiteral("data protection: the sealed value is truncated"));
    const QByteArray nonce = sealed.left(kNonceSize);
    QByteArray tag = sealed.right(kTagSize);
    const QByteArray cipher = sealed.mid(kNonceSize, sealed.size() - kNonceSize - kTagSize);
    auto ctx = newContext();
    QByteArray plain(cipher.size(), Qt::Uninitialized);
    int len = 0;
    bool ok = EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, bytes(key), bytes(nonce)) == 1;
    ok = ok && (associated.isEmpty() ||
                EVP_DecryptUpdate(ctx.get(), nullptr, &len, bytes(associated), int(associated.size())) == 1);
    ok = ok &&
         (cipher.isEmpty() || EVP_DecryptUpdate(ctx.get(), bytes(plain), &len, bytes(cipher), int(cipher.size())) == 1);
    // The expected tag must be in the context before the final call, which compares it. Until then
    // plain holds unverified bytes.
    ok = ok && EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag.data()) == 1;
    // The tag check happens here: altered bytes or another key end in a refusal.
    ok = ok && EVP_DecryptFinal_ex(ctx.get(), bytes(plain) + (cipher.isEmpty() ? 0 : len), &len) == 1;
    if (!ok)
        throw PlatformError(
            QStringLiteral("data protection: the value cannot be opened (altered or sealed with another key)"));
    return plain;
}

} // namespace corvane::platform::linux_impl
