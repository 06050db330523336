#pragma once

#include <string>
#include <vector>

namespace corvane::platform::native {

// The computer's description in Windows management data (WMI, namespace ROOT\CIMV2).
struct WmiIdentity
{
    std::string productUuid;  // Win32_ComputerSystemProduct.UUID
    std::string productName;  // Win32_ComputerSystemProduct.Name
    std::string computerName; // Win32_OperatingSystem.CSName
    std::string biosSerial;   // Win32_BIOS.SerialNumber
    std::string boardSerial;  // Win32_BaseBoard.SerialNumber

    bool operator==(const WmiIdentity &) const = default;
};

// Reads the five values. A class without an instance, or a property that is missing or null, gives
// empty text. Throws NativeError when WMI itself cannot be reached or refuses a query. COM is set up
// for the calling thread and released again when it was not set up already; a thread whose COM runs
// in the other apartment model is used as it is.
WmiIdentity readWmiIdentity();

// The named properties of the first instance of `wmiClass`, as text, in the order asked; missing or
// null values are empty. Class and property names must be plain identifiers.
std::vector<std::string> queryFirstInstance(const std::string &wmiClass, const std::vector<std::string> &properties);

} // namespace corvane::platform::native
