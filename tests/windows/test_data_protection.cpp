// DPAPI for the current user with the application's entropy. Under Wine the cryptography behind
// CryptProtectData is Wine's own; these tests check our calling code: the blobs we pass and take
// back, the entropy we hand over, and that every refusal becomes an error rather than data.
#include <doctest/doctest.h>

#include "native/dpapi_protection.h"
#include "native/native_error.h"
#include "wine_detection.h"

#include <string>

using namespace corvane::platform::native;

namespace {
const std::string kEntropy = "corvane.session.v1";
}

TEST_CASE("protected bytes come back unchanged, including NULs and large values")
{
    const std::string samples[] = {
        std::string("{\"access_token\":\"a.b.c\",\"refresh_token\":\"d.e.f\"}"),
        std::string("with\0embedded\0nuls", 18),
        std::string(1, '\0'),
        std::string(256 * 1024, 'x'),
    };
    for (const std::string &plain : samples) {
        CAPTURE(plain.size());
        const std::string sealed = protectForCurrentUser(plain, kEntropy);
        CHECK(sealed != plain);
        if (plain.size() >= 8)
            CHECK(sealed.find(plain) == std::string::npos);
        CHECK(unprotectForCurrentUser(sealed, kEntropy) == plain);
    }
}

TEST_CASE("protecting an empty value works and opens to empty")
{
    const std::string sealed = protectForCurrentUser("", kEntropy);
    CHECK_FALSE(sealed.empty());
    CHECK(unprotectForCurrentUser(sealed, kEntropy).empty());
}

TEST_CASE("the wrong entropy, or none, is refused (our entropy reaches DPAPI)")
{
    const std::string sealed = protectForCurrentUser("secret session", kEntropy);
    CHECK_THROWS_AS(unprotectForCurrentUser(sealed, "another.program"), NativeError);
    CHECK_THROWS_AS(unprotectForCurrentUser(sealed, ""), NativeError);

    const std::string sealedWithout = protectForCurrentUser("secret session", "");
    CHECK_THROWS_AS(unprotectForCurrentUser(sealedWithout, kEntropy), NativeError);
}

TEST_CASE("bytes that were not protected, or were altered, are refused")
{
    const std::string sealed = protectForCurrentUser("secret session", kEntropy);
    // Windows checks the blob's integrity; Wine's DPAPI does not, so there it is DPAPI's part untested.
    if (!runningUnderWine()) {
        std::string altered = sealed;
        altered[altered.size() / 2] = static_cast<char>(altered[altered.size() / 2] ^ 0x5A);
        CHECK_THROWS_AS(unprotectForCurrentUser(altered, kEntropy), NativeError);
    }
    CHECK_THROWS_AS(unprotectForCurrentUser(sealed.substr(0, sealed.size() / 2), kEntropy), NativeError);
    CHECK_THROWS_AS(unprotectForCurrentUser("{\"access_token\":\"plain json\"}", kEntropy), NativeError);
    CHECK_THROWS_AS(unprotectForCurrentUser("", kEntropy), NativeError);
}

TEST_CASE("a refusal names the operation and the system's code, never the data")
{
    try {
        unprotectForCurrentUser("not a protected blob with a token inside", kEntropy);
        FAIL("expected a refusal");
    } catch (const NativeError &e) {
        const std::string text = e.what();
        CHECK(text.find("CryptUnprotectData") != std::string::npos);
        CHECK(text.find("failed (error ") != std::string::npos); // the system's own code travels along
        CHECK(text.find("token inside") == std::string::npos);
    }
}
