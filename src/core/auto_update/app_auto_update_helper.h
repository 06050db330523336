#pragma once

#include <QString>
#include <QUrl>

namespace corvane {

class AppAutoUpdateHelper
{
public:
    static constexpr const char *feedFilePath = "windows/appcast.xml";

    // The feed address under a base address: scheme and host of the base, its path segments, then
    // "windows", "appcast.xml". Port, user, query and fragment of the base are not carried over; a base
    // path ending in "/" keeps its empty last segment, so the path holds "//" before the feed file.
    // Throws std::invalid_argument("Provided Url is not valid").
    static QUrl addFeedFilePathToFeedUrl(const QString &url);
};

} // namespace corvane
