#include "paging_input.h"

namespace corvane::devserver {

PageRequest PagingInput::page(const InputReader &input)
{
    PageRequest p;
    p.page = input.optionalInteger(QStringLiteral("page")).value_or(1);
    p.countPerPage = input.optionalInteger(QStringLiteral("countPerPage")).value_or(20);
    if (p.page < 1 || p.page > 1000000)
        throw BadInput("page must be from 1 to 1000000");
    if (p.countPerPage < 1 || p.countPerPage > 100)
        throw BadInput("countPerPage must be from 1 to 100");
    return p;
}

TimeRange PagingInput::range(const InputReader &input)
{
    TimeRange r;
    r.start = input.optionalDateTime(QStringLiteral("startDate"));
    if (const auto end = input.optionalDateTime(QStringLiteral("endDate")))
        r.end = *end + 24LL * 3600 * 1000;
    return r;
}

} // namespace corvane::devserver
