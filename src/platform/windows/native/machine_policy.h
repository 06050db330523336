#pragma once

#include <string>
#include <utility>
#include <vector>

namespace corvane::platform::native {

// The values a rollout sets under a key of HKEY_LOCAL_MACHINE (the MSI's properties or Group
// Policy write them under SOFTWARE\Policies\Corvane), read from the 64-bit view.
struct MachinePolicy
{
    bool present = false; // the key exists
    // Not empty: the key is refused (someone other than the administrators or the system could
    // change it, whyChangeableByOthers) and `values` is empty.
    std::string refusal;
    // Name and text of each asked-for value the key holds as REG_SZ, in the order asked.
    std::vector<std::pair<std::string, std::string>> values;
    // Asked-for values of another type: not used, named so the caller can log them.
    std::vector<std::string> wrongType;
};

// Never throws for an absent or refused key; a key that exists but cannot be read is a refusal.
MachinePolicy readMachinePolicy(const std::string &subKey, const std::vector<std::string> &names);

} // namespace corvane::platform::native
