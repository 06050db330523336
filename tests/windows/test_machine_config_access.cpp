// The machine-wide configuration counts only when no one but the administrators or the system can
// change it: the ProgramData folder and its file, and the policy key under HKLM. Under Wine the
// access lists are set and read back through the same calls as on Windows (Wine keeps them with
// the files and keys); Wine does not enforce them for its single user, which this test never needs.
#include <doctest/doctest.h>

#include "native/admin_only_access.h"
#include "native/dpapi_protection.h"
#include "native/machine_policy.h"
#include "native/utf.h"
#include "wine_detection.h"

#include <aclapi.h>
#include <sddl.h>
#include <windows.h>

#include <string>

using namespace corvane::platform::native;

namespace {

// Owner and access list from SDDL: "O:BA" administrators, "O:SY" system; "BU" users, "WD"
// everyone; "P" a protected list (nothing inherited).
void applyDescriptor(const std::wstring &name, SE_OBJECT_TYPE type, const wchar_t *sddl)
{
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    REQUIRE(ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl, SDDL_REVISION_1, &descriptor, nullptr));
    PSID owner = nullptr;
    BOOL defaulted = FALSE;
    REQUIRE(GetSecurityDescriptorOwner(descriptor, &owner, &defaulted));
    BOOL present = FALSE;
    PACL dacl = nullptr;
    REQUIRE(GetSecurityDescriptorDacl(descriptor, &present, &dacl, &defaulted));
    SECURITY_INFORMATION what =
        OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION;
    const DWORD status = SetNamedSecurityInfoW(const_cast<wchar_t *>(name.c_str()), type, what, owner, nullptr,
                                               present ? dacl : nullptr, nullptr);
    LocalFree(descriptor);
    REQUIRE(status == ERROR_SUCCESS);
}

std::string checkDescriptor(const wchar_t *sddl, unsigned long rights)
{
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    REQUIRE(ConvertStringSecurityDescriptorToSecurityDescriptorW(sddl, SDDL_REVISION_1, &descriptor, nullptr));
    std::string why = whyChangeableByOthers(descriptor, rights);
    LocalFree(descriptor);
    return why;
}

std::wstring tempFolder(const wchar_t *leaf)
{
    wchar_t base[MAX_PATH];
    REQUIRE(GetTempPathW(MAX_PATH, base) > 0);
    std::wstring path = std::wstring(base) + leaf;
    CreateDirectoryW(path.c_str(), nullptr);
    return path;
}

constexpr wchar_t kAdminOnly[] = L"O:BAD:P(A;OICI;FA;;;BA)(A;OICI;FA;;;SY)(A;OICI;FRFX;;;BU)";
constexpr wchar_t kUsersMayWrite[] = L"O:BAD:P(A;OICI;FA;;;BA)(A;OICI;FA;;;SY)(A;OICI;FRFWFX;;;BU)";

} // namespace

TEST_CASE("the access rule on descriptors: only administrators and the system may change")
{
    const unsigned long file = fileChangeRights();
    struct Case
    {
        const wchar_t *sddl;
        bool accepted;
        const char *reasonPart;
    };
    const Case cases[] = {
        {kAdminOnly, true, ""},
        {L"O:SYD:P(A;;FA;;;SY)(A;;FA;;;BA)(A;;FR;;;WD)", true, ""},
        // ProgramData's own rule handed to an administrator's subfolder: users may create files.
        {L"O:BAD:(A;OICI;FA;;;BA)(A;OICI;FA;;;SY)(A;OICI;FRFX;;;BU)(A;CI;0x00000006;;;BU)", false, "change it"},
        {kUsersMayWrite, false, "change it"},
        {L"O:BAD:P(A;;FA;;;BA)(A;;0x00000004;;;BU)", false, "change it"}, // append only
        {L"O:BAD:P(A;;FA;;;BA)(A;;WD;;;AU)", false, "change it"},         // change permissions
        {L"O:BAD:P(A;;FA;;;BA)(A;;WO;;;WD)", false, "change it"},         // take ownership
        {L"O:BAD:P(A;;FA;;;BA)(A;;SD;;;BU)", false, "change it"},         // delete
        {L"O:BAD:P(A;;FA;;;BA)(A;;GA;;;BU)", false, "change it"},         // generic all
        {L"O:BAD:P(A;;FA;;;BA)(A;;GW;;;BU)", false, "change it"},         // generic write
        {L"O:BAD:P(A;;FA;;;BA)(A;OICIIO;FA;;;BU)", true, ""},             // only for children
        {L"O:BAD:P(A;;FA;;;BA)(D;;FA;;;BU)", true, ""},                   // a denial grants nothing
        {L"O:BUD:P(A;;FA;;;BA)(A;;FA;;;SY)", false, "owned by"},          // a user owns it
    };
    for (const Case &c : cases) {
        CAPTURE(toUtf8(c.sddl));
        const std::string why = checkDescriptor(c.sddl, file);
        CHECK(why.empty() == c.accepted);
        CHECK(why.find(c.reasonPart) != std::string::npos);
    }
    // A NULL access list lets everyone do everything.
    SECURITY_DESCRIPTOR open;
    REQUIRE(InitializeSecurityDescriptor(&open, SECURITY_DESCRIPTOR_REVISION));
    PSID admins = nullptr;
    REQUIRE(ConvertStringSidToSidW(L"S-1-5-32-544", &admins));
    REQUIRE(SetSecurityDescriptorOwner(&open, admins, FALSE));
    REQUIRE(SetSecurityDescriptorDacl(&open, TRUE, nullptr, FALSE));
    CHECK(whyChangeableByOthers(&open, file).find("no access list") != std::string::npos);
    LocalFree(admins);

    // The same entries on a registry key: set value and create subkey are its write rights.
    CHECK(checkDescriptor(L"O:BAD:P(A;;KA;;;BA)(A;;KA;;;SY)(A;;KR;;;BU)", registryKeyChangeRights()).empty());
    CHECK_FALSE(checkDescriptor(L"O:BAD:P(A;;KA;;;BA)(A;;0x00000002;;;BU)", registryKeyChangeRights()).empty());
    CHECK_FALSE(checkDescriptor(L"O:BAD:P(A;;KA;;;BA)(A;;0x00000004;;;BU)", registryKeyChangeRights()).empty());
}

TEST_CASE("a folder and a file whose access lists let users write are refused; admin-only ones are accepted")
{
    const std::wstring good = tempFolder(L"corvane-acl-good");
    const std::wstring goodFile = good + L"\\corvane-config.json";
    CloseHandle(
        CreateFileW(goodFile.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    const std::wstring bad = tempFolder(L"corvane-acl-bad");
    const std::wstring badFile = bad + L"\\corvane-config.json";
    CloseHandle(CreateFileW(badFile.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    applyDescriptor(bad, SE_FILE_OBJECT, kUsersMayWrite);
    applyDescriptor(badFile, SE_FILE_OBJECT, kUsersMayWrite);
    CHECK_FALSE(whyFileChangeableByOthers(toUtf8(bad)).empty());
    CHECK_FALSE(whyFileChangeableByOthers(toUtf8(badFile)).empty());
    CHECK_FALSE(whyFileChangeableByOthers(toUtf8(good + L"\\missing.json")).empty());

    if (runningUnderWine()) {
        // Wine keeps no owner or access list for files: it reports the Unix owner (this user) and
        // entries made from the mode, whatever was set. What it shows is a folder and a file a
        // user made, which are refused as such.
        CHECK(whyFileChangeableByOthers(toUtf8(good)).find("owned by") != std::string::npos);
        CHECK(whyFileChangeableByOthers(toUtf8(goodFile)).find("owned by") != std::string::npos);
        return;
    }
    applyDescriptor(good, SE_FILE_OBJECT, kAdminOnly);
    applyDescriptor(goodFile, SE_FILE_OBJECT, kAdminOnly);
    CHECK(whyFileChangeableByOthers(toUtf8(good)) == "");
    CHECK(whyFileChangeableByOthers(toUtf8(goodFile)) == "");
    CHECK(whyFileChangeableByOthers(toUtf8(bad)).find("change it") != std::string::npos);
    CHECK(whyFileChangeableByOthers(toUtf8(badFile)).find("change it") != std::string::npos);
    // An admin-only folder does not vouch for a file that users may write.
    applyDescriptor(goodFile, SE_FILE_OBJECT, kUsersMayWrite);
    CHECK_FALSE(whyFileChangeableByOthers(toUtf8(goodFile)).empty());
}

TEST_CASE("the policy key's text values are read field by field; a key users may change is refused")
{
    const std::string subKey = "SOFTWARE\\Policies\\CorvaneTest";
    const std::wstring wide = toWide(subKey);
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, wide.c_str());
    CHECK_FALSE(readMachinePolicy(subKey, {"serverPodUrl"}).present);

    HKEY key = nullptr;
    REQUIRE(RegCreateKeyExW(HKEY_LOCAL_MACHINE, wide.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS | KEY_WOW64_64KEY, nullptr,
                            &key, nullptr) == ERROR_SUCCESS);
    const std::wstring pod = L"https://pod.example.com/";
    const std::wstring kc = L"https://id.example.com";
    RegSetValueExW(key, L"serverPodUrl", 0, REG_SZ, reinterpret_cast<const BYTE *>(pod.c_str()),
                   DWORD((pod.size() + 1) * sizeof(wchar_t)));
    // Written without its terminating NUL, as some tools do.
    RegSetValueExW(key, L"keycloakUrl", 0, REG_SZ, reinterpret_cast<const BYTE *>(kc.c_str()),
                   DWORD(kc.size() * sizeof(wchar_t)));
    const DWORD number = 5;
    RegSetValueExW(key, L"apiUrl", 0, REG_DWORD, reinterpret_cast<const BYTE *>(&number), sizeof number);
    RegSetValueExW(key, L"notAField", 0, REG_SZ, reinterpret_cast<const BYTE *>(pod.c_str()),
                   DWORD((pod.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
    const std::vector<std::string> names{"serverPodUrl", "apiUrl", "keycloakUrl", "googleClientId"};
    // As an administrator's installer leaves it, with the rights it inherits under Policies.
    CHECK(readMachinePolicy(subKey, names).refusal == "");

    const std::wstring objectName = L"MACHINE\\" + wide;
    applyDescriptor(objectName, SE_REGISTRY_KEY, L"O:BAD:P(A;CI;KA;;;BA)(A;CI;KA;;;SY)(A;CI;KR;;;BU)");

    MachinePolicy policy = readMachinePolicy(subKey, names);
    CHECK(policy.present);
    CHECK(policy.refusal == "");
    REQUIRE(policy.values.size() == 2);
    CHECK(policy.values[0] == std::pair<std::string, std::string>("serverPodUrl", "https://pod.example.com/"));
    CHECK(policy.values[1] == std::pair<std::string, std::string>("keycloakUrl", "https://id.example.com"));
    CHECK(policy.wrongType == std::vector<std::string>{"apiUrl"});

    applyDescriptor(objectName, SE_REGISTRY_KEY, L"O:BAD:P(A;CI;KA;;;BA)(A;CI;KA;;;SY)(A;CI;KR;;;BU)(A;;0x2;;;BU)");
    policy = readMachinePolicy(subKey, names);
    CHECK(policy.present);
    CHECK(policy.refusal.find("change it") != std::string::npos);
    CHECK(policy.values.empty());

    applyDescriptor(objectName, SE_REGISTRY_KEY, L"O:BUD:P(A;CI;KA;;;BA)(A;CI;KA;;;SY)(A;CI;KR;;;BU)");
    CHECK(readMachinePolicy(subKey, names).refusal.find("owned by") != std::string::npos);
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, wide.c_str());
}

TEST_CASE("DPAPI: a blob rejected as bad data is damaged; the codes that mean so are exact")
{
    const std::string entropy = "corvane.session.v1";
    const std::string sealed = protectForCurrentUser("secret session", entropy);
    CHECK_THROWS_AS(unprotectForCurrentUser(sealed.substr(0, sealed.size() / 2), entropy), DpapiBadData);
    CHECK_THROWS_AS(unprotectForCurrentUser("{\"access_token\":\"plain json\"}", entropy), DpapiBadData);
    CHECK_THROWS_AS(unprotectForCurrentUser(sealed, "another.program"), DpapiBadData);
    CHECK_THROWS_AS(unprotectForCurrentUser("", entropy), DpapiBadData);

    CHECK(isDpapiBadData(ERROR_INVALID_DATA));
    CHECK(isDpapiBadData(static_cast<unsigned long>(NTE_BAD_DATA)));
    // The master key not available yet (a roaming profile arriving) and other passing failures.
    CHECK_FALSE(isDpapiBadData(static_cast<unsigned long>(NTE_BAD_KEY_STATE)));
    CHECK_FALSE(isDpapiBadData(ERROR_FILE_NOT_FOUND));
    CHECK_FALSE(isDpapiBadData(ERROR_NOT_ENOUGH_MEMORY));
    CHECK_FALSE(isDpapiBadData(RPC_S_SERVER_UNAVAILABLE));
}
