/*
 * Passes the asked-for names to the native policy reader and converts its answer to Qt types. A
 * NativeError becomes the refusal text, so the caller then gets a result without values instead of
 * an exception.
 */
#include "platform/machine_policy.h"

#include "platform/windows/native/machine_policy.h"
#include "platform/windows/native/native_error.h"

#include <string>
#include <vector>

namespace corvane::platform {

namespace {
constexpr char kPolicyKey[] = "SOFTWARE\\Policies\\Corvane";
} // namespace

MachinePolicy machinePolicy(const QStringList &names)
{
    MachinePolicy result;
    // Filled in before the read, so that a refused result also says where it came from.
    result.source = QStringLiteral("HKLM\\") + QString::fromLatin1(kPolicyKey);
    std::vector<std::string> asked;
    for (const QString &name : names)
        asked.push_back(name.toStdString());
    native::MachinePolicy read;
    try {
        read = native::readMachinePolicy(kPolicyKey, asked);
    } catch (const native::NativeError &e) {
        result.refusal = QString::fromUtf8(e.what());
        return result;
    }
    result.refusal = QString::fromStdString(read.refusal);
    // The explicit length keeps the whole text, even past an embedded null character.
    for (const auto &[name, text] : read.values)
        result.values.append({QString::fromStdString(name), QString::fromUtf8(text.data(), qsizetype(text.size()))});
    for (const std::string &name : read.wrongType)
        result.wrongType << QString::fromStdString(name);
    return result;
}

} // namespace corvane::platform
