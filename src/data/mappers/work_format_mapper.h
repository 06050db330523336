/*
 * Declares the conversion of work formats, singly or as a sorted list, with no state between
 * calls.
 */
#pragma once

#include "domain/employee/work_format.h"

#include <QList>

namespace corvane {

namespace protocol {
struct WorkFormat;
}

struct WorkFormatMapper
{
    static domain::WorkFormat fromEntity(const protocol::WorkFormat &entity);
    // Sorted by the display text.
    static QList<domain::WorkFormat> fromListEntity(const QList<protocol::WorkFormat> &entities);
};

} // namespace corvane
