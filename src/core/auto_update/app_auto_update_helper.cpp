#include "core/auto_update/app_auto_update_helper.h"

#include <QStringList>

#include <stdexcept>

namespace corvane {

QUrl AppAutoUpdateHelper::addFeedFilePathToFeedUrl(const QString &url)
{
    const QUrl parsed(url.trimmed(), QUrl::StrictMode);
    // A feed needs somewhere to be fetched from: a relative text is no address here.
    if (!parsed.isValid() || parsed.scheme().isEmpty() || parsed.host().isEmpty())
        throw std::invalid_argument("Provided Url is not valid");

    QString path = parsed.path(QUrl::FullyEncoded);
    if (path.startsWith(u'/'))
        path.remove(0, 1);
    QStringList segments = path.isEmpty() ? QStringList() : path.split(u'/');
    segments.append(QString::fromLatin1(feedFilePath).split(u'/'));

    QUrl feed;
    feed.setScheme(parsed.scheme());
    feed.setHost(parsed.host());
    // A feed on a port of its own is only reachable there.
    feed.setPort(parsed.port());
    feed.setPath(u'/' + segments.join(u'/'), QUrl::StrictMode);
    return feed;
}

} // namespace corvane
