#pragma once

#include "domain/employee/office.h"

#include <QList>

namespace corvane {

namespace protocol {
struct Office;
}

struct OfficeMapper
{
    static domain::Office fromEntity(const protocol::Office &entity);
    // Sorted by address; the country code is not kept.
    static QList<domain::Office> fromListEntity(const QList<protocol::Office> &entities);
};

} // namespace corvane
