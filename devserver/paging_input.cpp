/*
 * Turns the optional paging and date members of list inputs into checked values. Bad pages and
 * unreadable date texts throw BadInput, while missing members fall back to defaults.
 */
#include "paging_input.h"

#include "input_reader.h"

#include <QJsonObject>

namespace corvane::devserver {

PageRequest PagingInput::page(std::optional<qint64> page, std::optional<qint64> countPerPage)
{
    PageRequest p;
    // A missing page becomes 1 and a missing count 20; the limits below apply to given values, so
    // a count of 101 is refused, not reduced.
    p.page = page.value_or(1);
    p.countPerPage = countPerPage.value_or(20);
    if (p.page < 1 || p.page > 1000000)
        throw BadInput("page must be from 1 to 1000000");
    if (p.countPerPage < 1 || p.countPerPage > 100)
        throw BadInput("countPerPage must be from 1 to 100");
    return p;
}

TimeRange PagingInput::range(const std::optional<QDateTime> &start, const std::optional<QDateTime> &end)
{
    TimeRange r;
    if (start)
        r.start = start->toMSecsSinceEpoch();
    // An end of the 5th at 00:00 becomes the 6th at 00:00.
    if (end)
        r.end = end->toMSecsSinceEpoch() + 24LL * 3600 * 1000;
    return r;
}

void PagingInput::requireReadableDates(const QJsonValue &object, const QString &where)
{
    for (const char *key : {"startDate", "endDate"}) {
        const QJsonValue v = object.toObject().value(QLatin1String(key));
        // Missing, null and empty values pass as "no date".
        if (v.isString() && !v.toString().isEmpty() &&
            !QDateTime::fromString(v.toString(), Qt::ISODateWithMs).isValid())
            throw BadInput(
                QStringLiteral("%1.%2 must be an ISO-8601 date-time").arg(where, QLatin1String(key)).toStdString());
    }
}

} // namespace corvane::devserver
