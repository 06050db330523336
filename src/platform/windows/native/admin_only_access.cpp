/*
 * Judges a security descriptor by its owner first and its access list second, and answers with the
 * first reason for refusal in words, or with an empty string when none is found.
 * whyFileChangeableByOthers fetches the descriptor of a path and passes it on with the file
 * rights; the holder of another object's descriptor passes that object's rights instead. Each
 * entry is reduced to an account and a mask, and only the accepted accounts may hold a forbidden
 * bit. A failed read also ends in a refusal, so callers need to test only for an empty result.
 */
#include "admin_only_access.h"

#include "utf.h"

#include <aclapi.h>
#include <sddl.h>
#include <windows.h>

namespace corvane::platform::native {

namespace {

// NT SERVICE\TrustedInstaller owns the system's own files; it is no ordinary user.
bool isTrustedInstaller(PSID sid)
{
    PSID trusted = nullptr;
    // A failed conversion answers false, so the account then counts as an ordinary one and the
    // check becomes stricter, not looser. The SID is allocated by the system and goes back through
    // LocalFree.
    if (!ConvertStringSidToSidW(L"S-1-5-80-956008885-3418522649-1831038044-1853292631-2271478464", &trusted))
        return false;
    const bool same = EqualSid(sid, trusted) != FALSE;
    LocalFree(trusted);
    return same;
}

bool isTrusted(PSID sid)
{
    return IsWellKnownSid(sid, WinBuiltinAdministratorsSid) || IsWellKnownSid(sid, WinLocalSystemSid) ||
           isTrustedInstaller(sid);
}

// Builds text such as "BUILTIN\Users (S-1-5-32-545)" for a refusal. A failed lookup or conversion
// only drops its own half, because the refusal itself must still be reported.
std::string nameOf(PSID sid)
{
    wchar_t name[256];
    wchar_t domain[256];
    DWORD nameSize = 256;
    DWORD domainSize = 256;
    SID_NAME_USE use;
    std::string text;
    if (LookupAccountSidW(nullptr, sid, name, &nameSize, domain, &domainSize, &use)) {
        try {
            // Accounts such as Everyone have no domain: domainSize comes back as 0 and the name
            // stands without a backslash.
            text = domainSize ? toUtf8(std::wstring(domain) + L"\\" + name) : toUtf8(name);
        } catch (...) {
        }
    }
    wchar_t *sidText = nullptr;
    if (ConvertSidToStringSidW(sid, &sidText)) {
        std::string id;
        try {
            id = toUtf8(sidText);
        } catch (...) {
        }
        LocalFree(sidText);
        text = text.empty() ? id : text + " (" + id + ")";
    }
    return text.empty() ? std::string("an unknown account") : text;
}

// The SID an allowing entry grants to, or none for entry kinds that deny or only audit.
PSID allowedSid(const ACE_HEADER *header, ACCESS_MASK *mask)
{
    switch (header->AceType) {
    case ACCESS_ALLOWED_ACE_TYPE:
    case ACCESS_ALLOWED_CALLBACK_ACE_TYPE: {
        auto *ace = reinterpret_cast<const ACCESS_ALLOWED_ACE *>(header);
        *mask = ace->Mask;
        // The returned pointer lies inside the entry itself, so it lives only as long as the
        // descriptor and is not freed.
        return const_cast<DWORD *>(&ace->SidStart);
    }
    case ACCESS_ALLOWED_OBJECT_ACE_TYPE:
    case ACCESS_ALLOWED_CALLBACK_OBJECT_ACE_TYPE: {
        auto *ace = reinterpret_cast<const ACCESS_ALLOWED_OBJECT_ACE *>(header);
        *mask = ace->Mask;
        // The SID follows the object types that are present.
        auto *at = reinterpret_cast<const BYTE *>(&ace->ObjectType);
        // With both GUIDs present the SID starts 32 bytes after ObjectType, with one 16, with none
        // right at it.
        if (ace->Flags & ACE_OBJECT_TYPE_PRESENT)
            at += sizeof(GUID);
        if (ace->Flags & ACE_INHERITED_OBJECT_TYPE_PRESENT)
            at += sizeof(GUID);
        return const_cast<BYTE *>(at);
    }
    case ACCESS_ALLOWED_COMPOUND_ACE_TYPE:
        // An allowing kind this check does not read: it counts as allowing everything.
        *mask = GENERIC_ALL;
        // A null SID with a non-zero mask makes the caller refuse; the null with a zero mask below
        // makes it skip the entry.
        return nullptr;
    default:
        // Denying, audit, alarm and label entries grant nothing.
        *mask = 0;
        return nullptr;
    }
}

} // namespace

unsigned long fileChangeRights()
{
    // FILE_WRITE_DATA is also a folder's "create files", FILE_APPEND_DATA its "create folders".
    return FILE_WRITE_DATA | FILE_APPEND_DATA | FILE_WRITE_EA | FILE_DELETE_CHILD;
}

unsigned long registryKeyChangeRights()
{
    return KEY_SET_VALUE | KEY_CREATE_SUB_KEY | KEY_CREATE_LINK;
}

std::string whyChangeableByOthers(const void *descriptorPointer, unsigned long changeRights)
{
    auto descriptor = const_cast<PSECURITY_DESCRIPTOR>(descriptorPointer);
    PSID owner = nullptr;
    BOOL ownerDefaulted = FALSE;
    if (!GetSecurityDescriptorOwner(descriptor, &owner, &ownerDefaulted))
        return "its owner cannot be read (error " + std::to_string(GetLastError()) + ")";
    if (!owner)
        return "it has no owner";
    // The owner may always rewrite the access list.
    if (!isTrusted(owner))
        return "owned by " + nameOf(owner) + ", not by the administrators or the system";

    BOOL present = FALSE;
    BOOL defaulted = FALSE;
    PACL dacl = nullptr;
    if (!GetSecurityDescriptorDacl(descriptor, &present, &dacl, &defaulted))
        return "its access list cannot be read (error " + std::to_string(GetLastError()) + ")";
    // An access list that exists but has no entries is different: it grants nobody anything, so
    // the loop below does not run and the result is empty.
    if (!present || !dacl)
        return "it has no access list: everyone may change it";

    // For files, a read and execute entry (0x1200A9) shares no bit with this mask and passes for
    // any account, while a modify entry (0x1301BF) holds DELETE and FILE_WRITE_DATA and is refused
    // for an ordinary one.
    const ACCESS_MASK forbidden =
        changeRights | DELETE | WRITE_DAC | WRITE_OWNER | GENERIC_WRITE | GENERIC_ALL | MAXIMUM_ALLOWED;
    for (DWORD i = 0; i < dacl->AceCount; ++i) {
        void *entry = nullptr;
        if (!GetAce(dacl, i, &entry))
            return "its access list cannot be read (error " + std::to_string(GetLastError()) + ")";
        const auto *header = static_cast<const ACE_HEADER *>(entry);
        // Entries only handed down to children say nothing about this object.
        if (header->AceFlags & INHERIT_ONLY_ACE)
            continue;
        ACCESS_MASK mask = 0;
        PSID sid = allowedSid(header, &mask);
        // Tested before the SID, since denying and audit entries arrive here with mask 0 and no
        // SID. A denial is therefore never set off against a grant to the same account.
        if (!(mask & forbidden))
            continue;
        if (!sid)
            return "its access list holds an entry of a kind this check does not know";
        if (!IsValidSid(sid))
            return "its access list holds an entry without a valid account";
        if (isTrusted(sid))
            continue;
        return "its access list lets " + nameOf(sid) + " change it";
    }
    return {};
}

std::string whyFileChangeableByOthers(const std::string &path)
{
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    const std::wstring wide = toWide(path);
    const DWORD status =
        GetNamedSecurityInfoW(wide.c_str(), SE_FILE_OBJECT, OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION,
                              nullptr, nullptr, nullptr, nullptr, &descriptor);
    // This function returns its error code directly, so GetLastError is not consulted.
    if (status != ERROR_SUCCESS)
        return "its owner and access list cannot be read (error " + std::to_string(status) + ")";
    std::string why = whyChangeableByOthers(descriptor, fileChangeRights());
    // The descriptor is one system allocation, released only after the reason has been built from
    // the SIDs inside it.
    LocalFree(descriptor);
    return why;
}

} // namespace corvane::platform::native
