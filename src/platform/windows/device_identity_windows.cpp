#include "platform/device_identity.h"

#include "platform/platform_error.h"
#include "platform/windows/native/device_serial.h"
#include "platform/windows/native/native_error.h"
#include "platform/windows/native/wmi_query.h"
#include "platform/windows/native_text.h"

namespace corvane::platform {

using namespace windows_impl;

namespace {

// WMI: the product's UUID and name, the operating system's CSName, and the serial number from the
// BIOS, the base board or, when the firmware holds only a template text, the installation's
// machine GUID.
class WmiDeviceIdentityReader : public DeviceIdentityReader
{
public:
    DeviceIdentity read() override
    {
        try {
            const native::WmiIdentity wmi = native::readWmiIdentity();
            DeviceIdentity identity;
            identity.serialNumber = fromNative(native::chooseSerialNumber(wmi, &native::readMachineGuid));
            identity.productUuid = fromNative(wmi.productUuid);
            identity.productName = fromNative(wmi.productName);
            identity.computerName = fromNative(wmi.computerName);
            return identity;
        } catch (const native::NativeError &e) {
            rethrowAs(e);
        }
    }
};

} // namespace

std::unique_ptr<DeviceIdentityReader> createDeviceIdentityReader()
{
    return std::make_unique<WmiDeviceIdentityReader>();
}

} // namespace corvane::platform
