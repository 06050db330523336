#pragma once

#include <QFileDevice>
#include <QString>
#include <QStringList>

#include <vector>

// The machine-wide folders the deployment configuration may come from. Its addresses decide where
// the session's tokens go, so only a folder that no program running as the user could have written
// (or swapped) counts:
//
//   Linux   — "<folder>/corvane" for each folder of $XDG_CONFIG_DIRS (by default /etc/xdg), when the
//             folder, its "corvane" subfolder and every folder above them belong to root and are
//             writable by no group and no one else. The variable itself is the user's to set; the
//             ownership rule is what keeps a planted folder out.
//   Windows — "%ProgramData%\Corvane" (the known folder, not the variable), when the folder and its
//             corvane-config.json belong to the administrators or the system and no access entry
//             lets anyone else write, append, delete or change their rights.
namespace corvane::platform {

struct RefusedConfigFolder
{
    QString folder;
    QString reason;
};

struct SystemConfigFolders
{
    QStringList accepted; // in lookup order
    std::vector<RefusedConfigFolder> refused;
};

// Never throws. A folder that does not exist is neither accepted nor refused.
SystemConfigFolders systemConfigFolders();

// The ownership rule on one folder's owner and mode: empty when no one but root could write it,
// else the reason. Exposed for tests of the rule.
QString whyWritableByOthersThanRoot(uint ownerId, QFileDevice::Permissions permissions);

} // namespace corvane::platform
