#include "platform/machine_policy.h"

namespace corvane::platform {

MachinePolicy machinePolicy(const QStringList &)
{
    // The machine-wide configuration file under /etc/xdg is the managed place on Linux.
    return {};
}

} // namespace corvane::platform
