/*
 * Flattens a user record: the nested job position, department, unit, division, work format and
 * office are each reduced to one text, and their ids are dropped.
 */
#include "data/mappers/user_mapper.h"

#include "protocol/entities/employee.h"

namespace corvane {

domain::User UserMapper::fromEntity(const protocol::User &entity)
{
    domain::User user;
    user.id = entity.id;
    user.hrmId = entity.hrmId;
    user.firstName = entity.firstNameEn;
    user.lastName = entity.lastNameEn;
    user.email = entity.email;
    // The nested records may be absent, so each is tested before it is read; otherwise the user's
    // field keeps its default.
    if (entity.jobPosition)
        user.jobTitle = entity.jobPosition->translation;
    if (entity.department)
        user.department = entity.department->name;
    if (entity.unit)
        user.unit = entity.unit->name;
    if (entity.division)
        user.division = entity.division->name;
    if (entity.workFormat)
        user.formatOfWork = entity.workFormat->translation;
    if (entity.office)
        user.officeAddress = entity.office->address;
    user.linkProfilePicture = entity.linkProfilePicture;
    user.linkProfilePictureMini = entity.linkProfilePictureMini;
    return user;
}

} // namespace corvane
