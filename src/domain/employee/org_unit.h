#pragma once

#include <QString>

namespace corvane::domain {

// A department, division or unit of the company; which of the three follows from the list it is in.
struct OrgUnit
{
    qint64 id = 0;
    QString name;
};

} // namespace corvane::domain
