#pragma once

#include "domain/user/user.h"

#include <QJsonObject>

namespace corvane {

// The stored JSON form of the signed-in user: every key written, absent values as null.
QJsonObject userToJson(const domain::User &user);
// Throws FormatError when a required key is missing or a value has the wrong type.
domain::User userFromJson(const QJsonObject &json);

} // namespace corvane
