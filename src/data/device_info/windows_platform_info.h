#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

namespace corvane {

// The native side's reply: only "serialNumber" is read.
struct WindowsPlatformInfo
{
    std::optional<QString> serialNumber;

    static WindowsPlatformInfo fromJson(const QVariantMap &reply)
    {
        const QVariant value = reply.value(QStringLiteral("serialNumber"));
        if (value.isNull() || !value.canConvert<QString>() || value.toString().isEmpty())
            return {};
        return {value.toString()};
    }
};

} // namespace corvane
