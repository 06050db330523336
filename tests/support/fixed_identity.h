#pragma once

#include "core/ui_requests/auth_zone_navigator.h"
#include "platform/device_identity.h"

#include <functional>
#include <memory>

namespace corvane::test {

// A computer that always describes itself the same way, so each test registers one known device
// (tests pick different serial numbers so their devices never mix on the server).
class FixedIdentity : public platform::DeviceIdentityReader
{
public:
    explicit FixedIdentity(platform::DeviceIdentity identity)
        : m_identity(std::move(identity))
    {
    }
    platform::DeviceIdentity read() override { return m_identity; }

    // For DeviceInfoService::setReaderFactory.
    static std::function<std::unique_ptr<platform::DeviceIdentityReader>()> factory(platform::DeviceIdentity identity)
    {
        return [identity] { return std::make_unique<FixedIdentity>(identity); };
    }

private:
    platform::DeviceIdentity m_identity;
};

// Counts the moves to the sign-in page.
class CountingNavigator : public AuthZoneNavigator
{
public:
    int toSignIn = 0;
    void goToAuthZone() override {}
    void goToNonAuthZone() override { ++toSignIn; }
};

} // namespace corvane::test
