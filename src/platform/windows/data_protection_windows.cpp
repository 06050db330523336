#include "platform/data_protection.h"

#include "platform/platform_error.h"
#include "platform/windows/native/dpapi_protection.h"
#include "platform/windows/native/native_error.h"
#include "platform/windows/native_text.h"

namespace corvane::platform {

using namespace windows_impl;

namespace {

// Not a secret: it ties the sealed values to this program, so another program of the same user
// cannot open them with a plain CryptUnprotectData call.
constexpr char kEntropy[] = "Corvane data protection v1";

std::string bytesOf(const QByteArray &bytes)
{
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

// The plain copy handed to DPAPI is overwritten before its memory is released.
void wipe(std::string &bytes)
{
    volatile char *p = bytes.data();
    for (size_t i = 0; i < bytes.size(); ++i)
        p[i] = 0;
}

class DpapiDataProtection : public DataProtection
{
public:
    QCoro::Task<QByteArray> protect(QByteArray plain) override
    {
        std::string copy = bytesOf(plain);
        std::string sealed;
        try {
            sealed = native::protectForCurrentUser(copy, kEntropy);
        } catch (const native::NativeError &e) {
            wipe(copy);
            rethrowAs(e);
        }
        wipe(copy);
        co_return QByteArray(sealed.data(), static_cast<qsizetype>(sealed.size()));
    }

    QCoro::Task<QByteArray> unprotect(QByteArray sealed) override
    {
        std::string plain;
        try {
            plain = native::unprotectForCurrentUser(bytesOf(sealed), kEntropy);
        } catch (const native::DpapiBadData &e) {
            // The blob itself is refused: it will never open.
            rethrowAs(e);
        } catch (const native::NativeError &e) {
            // Anything else (a master key not available yet) says nothing about the value: kept.
            rethrowAs<KeyStoreUnavailable>(e);
        }
        QByteArray result(plain.data(), static_cast<qsizetype>(plain.size()));
        wipe(plain);
        co_return result;
    }

    QString protectionInUse() const override
    {
        return QStringLiteral("Windows data protection (DPAPI) for the current user");
    }
};

} // namespace

std::unique_ptr<DataProtection> createDataProtection()
{
    return std::make_unique<DpapiDataProtection>();
}

} // namespace corvane::platform
