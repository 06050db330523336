#pragma once

#include <QString>

namespace corvane::domain {

// A job position of the company catalogue, named by its display text.
struct JobPosition
{
    qint64 id = 0;
    QString translation;
};

} // namespace corvane::domain
