#pragma once

#include <QString>

namespace corvane::domain {

// An office of the company, known by its address.
struct Office
{
    qint64 id = 0;
    QString address;
};

} // namespace corvane::domain
