#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace corvane::platform::native {

struct WmiIdentity;

// Firmware fields that vendors leave at a template text ("To be filled by O.E.M.", "Default string",
// all zeros). Such a value names no computer: two machines would share it.
bool isPlaceholderSerial(std::string_view serial);

// HKLM\SOFTWARE\Microsoft\Cryptography\MachineGuid (64-bit view): set at installation, unique per
// Windows installation, readable without administrator rights. Empty when missing.
std::string readMachineGuid();

// The serial number reported for this computer: the BIOS serial, else the base board's, else the
// installation's machine GUID (asked only when needed). Empty when none is usable.
std::string chooseSerialNumber(const WmiIdentity &identity, const std::function<std::string()> &machineGuid);

} // namespace corvane::platform::native
