#pragma once

#include <QString>

#include <memory>

namespace corvane::platform {

// What the operating system says about this computer. A value the system does not have (or will not
// tell, as a serial number that needs administrator rights) is empty text.
struct DeviceIdentity
{
    // Windows: Win32_BIOS.SerialNumber, else Win32_BaseBoard.SerialNumber, else the installation's
    // MachineGuid (firmware template texts such as "To be filled by O.E.M." do not count);
    // Linux: DMI product, board, chassis serial, else the machine id.
    QString serialNumber;
    QString productUuid;  // Windows: Win32_ComputerSystemProduct.UUID; Linux: DMI product_uuid
    QString productName;  // the model. Windows: Win32_ComputerSystemProduct.Name; Linux: DMI product_name
    QString computerName; // Windows: Win32_OperatingSystem.CSName; Linux: the host name

    bool operator==(const DeviceIdentity &) const = default;
};

class DeviceIdentityReader
{
public:
    virtual ~DeviceIdentityReader() = default;

    // Reads every value anew. Synchronous: it is read once at start-up, and the management data
    // answers within a second. Throws PlatformError only when the source as a whole cannot be
    // reached (no management service); single missing values are empty text, never an error.
    virtual DeviceIdentity read() = 0;
};

// The implementation for the operating system the program was built for.
std::unique_ptr<DeviceIdentityReader> createDeviceIdentityReader();

} // namespace corvane::platform
