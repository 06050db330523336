#pragma once

#include "platform/platform_error.h"

#include <QByteArray>
#include <QCoroTask>
#include <QString>

#include <memory>

namespace corvane::platform {

// The key store that holds the key is not available now (locked, not answering, not running): the
// sealed value may be perfectly sound and must be kept for a later try. Every other PlatformError of
// unprotect() means the value can never be opened.
class KeyStoreUnavailable : public PlatformError
{
public:
    using PlatformError::PlatformError;
};

// Seals bytes so that only the current operating-system user can open them again (the stored session
// tokens). Windows: DPAPI for the current user with the application's entropy. Linux: a data key kept
// in the Secret Service, values sealed with AES-256-GCM.
//
// Both operations are asynchronous because a key store may have to be asked first. A failure throws
// PlatformError with a clear text; the sealed or plain bytes are never part of that text. Arguments
// are taken by value: they must outlive the first suspension.
class DataProtection
{
public:
    virtual ~DataProtection() = default;

    // Sealed bytes, opaque to the caller; only unprotect() of the same user on the same kind of system
    // turns them back.
    virtual QCoro::Task<QByteArray> protect(QByteArray plain) = 0;
    // The original bytes. Bytes that were not sealed by protect() of this user, or were altered,
    // are refused with PlatformError rather than returned as garbage; a key store that cannot be
    // asked now throws KeyStoreUnavailable.
    virtual QCoro::Task<QByteArray> unprotect(QByteArray sealed) = 0;
    // Which protection the last value sealed or opened in this run used, in words for a support
    // report (never a key).
    virtual QString protectionInUse() const { return {}; }
};

// The implementation for the operating system the program was built for.
std::unique_ptr<DataProtection> createDataProtection();

} // namespace corvane::platform
