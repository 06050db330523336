#pragma once

#include <QString>

namespace corvane::domain {

// A way of working (office, remote…) of the company catalogue, named by its display text.
struct WorkFormat
{
    qint64 id = 0;
    QString translation;
};

} // namespace corvane::domain
