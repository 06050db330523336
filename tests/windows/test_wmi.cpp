// Management data through WMI. The values come from Wine's WMI provider here, so these tests check our
// calling code: COM set up and released per thread, queries answered, missing and null values turned
// into empty text, refusals turned into errors.
#include <doctest/doctest.h>

#include "native/device_serial.h"
#include "native/native_error.h"
#include "native/utf.h"
#include "native/wmi_query.h"
#include "native/wmi_variant.h"
#include "wine_detection.h"

#include <windows.h>

#include <oleauto.h>

#include <cwctype>
#include <thread>

using namespace corvane::platform::native;

namespace {

// Both sides of the computer name check pass through here, so a difference in letter case between
// WMI and GetComputerNameW does not count. It works on single bytes: in the C locale A to Z change
// and the bytes of longer UTF-8 characters stay as they are.
std::string lower(std::string text)
{
    // std::tolower accepts the values of unsigned char and EOF; without the inner cast a UTF-8
    // byte above 127 could arrive as a negative number, which is undefined behaviour.
    for (char &c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string netbiosName()
{
    wchar_t buffer[MAX_COMPUTERNAME_LENGTH + 1] = {};
    // Goes in as the buffer's capacity with the terminator and comes back as the length without
    // it, so the string built from it carries no trailing null.
    DWORD size = MAX_COMPUTERNAME_LENGTH + 1;
    REQUIRE(GetComputerNameW(buffer, &size));
    return toUtf8(std::wstring(buffer, size));
}

// Holds a BSTR in a VARIANT for the length of one expression: the temporary passed to
// variantToText lives until the call has returned, then VariantClear frees the string. A copy
// would free the same string a second time, so pass it by reference.
struct Bstr
{
    explicit Bstr(const wchar_t *text) { variant.vt = VT_BSTR, variant.bstrVal = SysAllocString(text); }
    ~Bstr() { VariantClear(&variant); }
    VARIANT variant{};
};

} // namespace

TEST_CASE("WMI values arrive through our queries (values are Wine's)")
{
    const WmiIdentity identity = readWmiIdentity();
    // CSName is the computer's NetBIOS name; a wrong class or property would leave it empty.
    CHECK(lower(identity.computerName) == lower(netbiosName()));
    // The product UUID is either missing or in its 36-character form.
    if (!identity.productUuid.empty())
        CHECK(identity.productUuid.size() == 36);
}

TEST_CASE("missing WMI values come back as empty text")
{
    // CSName exists, which shows that the query itself worked. The two unknown names must keep
    // their places as empty text instead of shortening the list or failing the read.
    const std::vector<std::string> values =
        queryFirstInstance("Win32_OperatingSystem", {"CSName", "NoSuchProperty", "AlsoNotThere"});
    // Ends the case on a wrong count, since the indexing below would otherwise run past the
    // vector.
    REQUIRE(values.size() == 3);
    CHECK_FALSE(values[0].empty());
    CHECK(values[1].empty());
    CHECK(values[2].empty());
}

TEST_CASE("WMI property values become trimmed UTF-8 text; null and empty become empty text")
{
    VARIANT null{};
    null.vt = VT_NULL;
    VARIANT empty{};
    empty.vt = VT_EMPTY;
    VARIANT number{};
    number.vt = VT_I4;
    number.lVal = 42;
    // COM treats a null BSTR as an empty string, so this is a string value without a buffer, a
    // different case from VT_NULL.
    VARIANT noString{};
    noString.vt = VT_BSTR;
    noString.bstrVal = nullptr;

    CHECK(variantToText(null).empty());
    CHECK(variantToText(empty).empty());
    CHECK(variantToText(noString).empty());
    CHECK(variantToText(number) == "42");
    CHECK(variantToText(Bstr(L"   PF0ABC12  ").variant) == "PF0ABC12");
    // The Cyrillic letters take two bytes each in UTF-8, so a conversion that loses non-Latin text
    // shows here. The space inside stays: trimming touches the ends.
    CHECK(variantToText(Bstr(L"\u041d\u043e\u0443\u0442\u0431\u0443\u043a Pro").variant) == "Ноутбук Pro");
    CHECK(variantToText(Bstr(L"    ").variant).empty());
}

TEST_CASE("names that are not plain identifiers never reach a query")
{
    // A condition after the class name, two properties packed into one name, and no class name at
    // all.
    CHECK_THROWS_AS(queryFirstInstance("Win32_BIOS WHERE 1=1", {"SerialNumber"}), NativeError);
    CHECK_THROWS_AS(queryFirstInstance("Win32_BIOS", {"SerialNumber, Name"}), NativeError);
    CHECK_THROWS_AS(queryFirstInstance("", {"Name"}), NativeError);
}

TEST_CASE("a class WMI does not know is an error on Windows; Wine's empty answer gives empty values")
{
    if (runningUnderWine()) {
        // Two properties are asked for, so the check also covers the count: one empty text per
        // name even when no row came back.
        const std::vector<std::string> values = queryFirstInstance("Corvane_NoSuchClass", {"Name", "UUID"});
        CHECK(values == std::vector<std::string>{"", ""});
    } else {
        CHECK_THROWS_AS(queryFirstInstance("Corvane_NoSuchClass", {"Name"}), NativeError);
    }
}

TEST_CASE("COM is released after a read on a thread that had none")
{
    // A new thread starts without COM, so whatever the reads leave behind can be measured.
    // Repeating them also shows that COM can be set up again after a release.
    std::thread worker([] {
        for (int i = 0; i < 3; ++i)
            CHECK_NOTHROW(readWmiIdentity());
        // S_OK (not S_FALSE) means our reads left no COM reference behind on this thread.
        const HRESULT hr = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        // A multithreaded set-up left behind would give RPC_E_CHANGED_MODE instead. That is a
        // failure code and takes no reference, hence the test before CoUninitialize.
        CHECK(hr == S_OK);
        if (SUCCEEDED(hr))
            CoUninitialize();
    });
    worker.join();
}

TEST_CASE("a thread whose COM runs multithreaded is used as it is and left set up")
{
    std::thread worker([] {
        REQUIRE(CoInitializeEx(nullptr, COINIT_MULTITHREADED) == S_OK);
        CHECK_NOTHROW(readWmiIdentity());
        // Still initialised by the host (S_FALSE): we did not release what we did not set up.
        const HRESULT again = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        CHECK(again == S_FALSE);
        // S_FALSE is a success too and takes a reference of its own, so it needs its own release
        // before the one that pairs with the first call.
        if (SUCCEEDED(again))
            CoUninitialize();
        CoUninitialize();
    });
    worker.join();
}

TEST_CASE("firmware template texts are not taken for serial numbers")
{
    const char *placeholders[] = {"",
                                  "To be filled by O.E.M.",
                                  "Default string",
                                  "System Serial Number",
                                  "0",
                                  "00000000",
                                  "None",
                                  "N/A",
                                  "Not Applicable",
                                  "OEM"};
    for (const char *text : placeholders) {
        // Puts the text into a failure's message; the CHECK alone would not tell which entry
        // failed.
        CAPTURE(text);
        CHECK(isPlaceholderSerial(text));
    }
    // Near misses are included: "0123456" starts with a zero but is not all zeros, and one serial
    // has spaces inside.
    const char *serials[] = {"PF0ABC12", "5CG1234XYZ", "VMware-56 4d 2f", "C02XK0AAJG5J", "0123456"};
    for (const char *text : serials) {
        CAPTURE(text);
        CHECK_FALSE(isPlaceholderSerial(text));
    }
}

TEST_CASE("the serial number falls back from the BIOS to the board to the machine GUID")
{
    int guidAsked = 0;
    // Passed as a function and counted, so the test can tell whether the GUID was asked for, not
    // just whether it was used.
    const auto guid = [&] {
        ++guidAsked;
        return std::string("3f2504e0-4f89-11d3-9a0c-0305e82c3301");
    };
    WmiIdentity identity;
    identity.biosSerial = "PF0ABC12";
    identity.boardSerial = "BOARD-1";
    CHECK(chooseSerialNumber(identity, guid) == "PF0ABC12");
    identity.biosSerial = "To be filled by O.E.M.";
    CHECK(chooseSerialNumber(identity, guid) == "BOARD-1");
    // Two choices have been made by now, and neither may have asked for the GUID.
    CHECK(guidAsked == 0);
    identity.boardSerial = "";
    CHECK(chooseSerialNumber(identity, guid) == "3f2504e0-4f89-11d3-9a0c-0305e82c3301");
    // With the last source empty as well, the answer is empty text and not an error.
    CHECK(chooseSerialNumber(identity, [] { return std::string(); }).empty());
}

TEST_CASE("the machine GUID is read from the 64-bit registry view (the value is Wine's)")
{
    // Windows and a fresh Wine prefix both set it at installation.
    const std::string guid = readMachineGuid();
    // 32 hex digits and 4 hyphens; a GUID in braces would have 38 characters and fail both checks.
    CHECK(guid.size() == 36);
    CHECK(guid.find_first_not_of("0123456789abcdefABCDEF-") == std::string::npos);
}
