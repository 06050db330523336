/*
 * Hands out page stamps, keeping the last one in a function-local static that all callers share.
 */
#include "domain/paging/pagination_model.h"

namespace corvane::domain {

QDateTime nextPaginationTimestamp()
{
    static QDateTime last;
    QDateTime now = QDateTime::currentDateTime();
    // Covers a clock that stands still or is set back: if the last stamp was 10:00:00.000 and the
    // clock reads that again, the result is 10:00:00.001.
    if (last.isValid() && now <= last)
        now = last.addMSecs(1);
    last = now;
    return now;
}

} // namespace corvane::domain
