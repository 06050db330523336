/*
 * Declares the conversion of job positions, singly or as a sorted list, with no state between
 * calls.
 */
#pragma once

#include "domain/employee/job_position.h"

#include <QList>

namespace corvane {

namespace protocol {
struct JobPosition;
}

struct JobPositionMapper
{
    static domain::JobPosition fromEntity(const protocol::JobPosition &entity);
    // Sorted by the display text.
    static QList<domain::JobPosition> fromListEntity(const QList<protocol::JobPosition> &entities);
};

} // namespace corvane
