#pragma once

#include <string>

namespace corvane::platform::native {

// What the machine-wide configuration is trusted by: no one but the administrators and the system
// (and the installer service, TrustedInstaller) may change it. The configuration chooses where
// the session's tokens go and which key signs updates, so a file or key an ordinary user could
// write, append to, delete or re-permission counts for nothing.
//
// The rule on one security descriptor: its owner is the administrators' group or the system, it has
// an access list (a NULL list lets everyone do everything), and no entry that applies to the object
// itself allows anyone else any of `changeRights` (the object kind's own write rights; the generic
// write/all rights and DELETE, WRITE_DAC, WRITE_OWNER are always counted). Empty when it holds, else
// why not, in words (naming the account). `descriptor` is a SECURITY_DESCRIPTOR.
std::string whyChangeableByOthers(const void *descriptor, unsigned long changeRights);

// The rights that change a file or a folder's content (write, append, delete a child, write
// extended attributes) and a registry key's values or subkeys (set value, create subkey).
unsigned long fileChangeRights();
unsigned long registryKeyChangeRights();

// The rule on a file or folder by path (UTF-8); a descriptor that cannot be read is a refusal.
std::string whyFileChangeableByOthers(const std::string &path);

} // namespace corvane::platform::native
