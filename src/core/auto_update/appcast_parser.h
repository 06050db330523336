#pragma once

#include "core/auto_update/appcast_item.h"

#include <QByteArray>

#include <stdexcept>
#include <vector>

namespace corvane {

// A feed that cannot be read. The text says why; the feed's content is not quoted.
class AppcastError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class AppcastParser
{
public:
    // Every item with a version and an http(s) enclosure url, in feed order. Throws AppcastError.
    static std::vector<AppcastItem> parse(const QByteArray &xml);
    // The newest item whose enclosure is for `platformOs` (e.g. "linux-x64"). Throws AppcastError.
    static std::optional<AppcastItem> newestFor(const QByteArray &xml, const QString &platformOs);
    static bool isForPlatform(const AppcastItem &item, const QString &platformOs);
    // Negative, zero or positive as `a` is older than, the same as or newer than `b`. Numbers
    // compare by value, letters after the common part mark a pre-release ("1.0b1" < "1.0"),
    // missing trailing numbers count as zero ("1.0" == "1.0.0").
    static int compareVersions(const QString &a, const QString &b);
};

} // namespace corvane
