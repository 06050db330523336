#pragma once

#include "native_error.h"

#include <string>

namespace corvane::platform::native {

// DPAPI for the current user. `entropy` is the application's own extra input: a blob sealed with one
// entropy is refused with another, so another program of the same user cannot simply ask DPAPI to
// open our data. Bytes travel in std::string (any bytes, not text). No UI is ever shown. Failures
// throw NativeError; the text never includes the data.
std::string protectForCurrentUser(const std::string &plain, const std::string &entropy);
//
// A refusal of the bytes themselves throws DpapiBadData: they are no DPAPI blob, were altered, or
// were sealed with other entropy, and will never open. Every other failure (the user's master key
// not available yet, as with a roaming profile still arriving or a domain controller out of reach,
// NTE_BAD_KEY_STATE 0x8009000B; no memory; the service not answering) is a plain NativeError: the
// value may open later and is kept.
std::string unprotectForCurrentUser(const std::string &sealed, const std::string &entropy);

class DpapiBadData : public NativeError
{
public:
    using NativeError::NativeError;
};

// The CryptUnprotectData error codes that mean the blob is bad: ERROR_INVALID_DATA (13, a blob that
// does not parse or fails its integrity check, the answer to wrong entropy) and NTE_BAD_DATA
// (0x80090005, the same from the cryptographic provider).
bool isDpapiBadData(unsigned long code);

} // namespace corvane::platform::native
