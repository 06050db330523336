#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// Managed settings an IT department pushes to every computer. On Windows they are the values
// under HKLM\SOFTWARE\Policies\Corvane (written by the MSI's properties or by Group Policy with the
// shipped ADMX template): one REG_SZ value per configuration field, of the field's name. The key
// counts only when it is owned by the administrators or the system and no access entry lets anyone
// else set values, create subkeys, delete it or change its rights. Linux has no such place; the
// machine-wide file serves there.
namespace corvane::platform {

struct MachinePolicy
{
    QString source;                        // where the values come from, for log lines and error texts
    QList<QPair<QString, QString>> values; // the asked-for names present with a text, in the order asked
    QString refusal;                       // not empty: the key exists but counts for nothing, and why
    QStringList wrongType;                 // asked-for values of another type than a text, not used
};

// Never throws; a missing key gives no values and no refusal.
MachinePolicy machinePolicy(const QStringList &names);

} // namespace corvane::platform
