#pragma once

#include <QString>

#include <optional>

namespace corvane::domain {

// The signed-in user as the application shows it.
struct User
{
    qint64 id = 0;
    qint64 hrmId = 0;
    QString firstName;
    QString lastName;
    QString email;
    std::optional<QString> patronymic;
    std::optional<QString> jobTitle;
    std::optional<QString> department;
    std::optional<QString> unit;
    std::optional<QString> division;
    std::optional<QString> formatOfWork;
    std::optional<QString> officeAddress;
    std::optional<QString> linkProfilePicture;
    std::optional<QString> linkProfilePictureMini;

    bool operator==(const User &) const = default;

    // First and last name joined by one space.
    QString fullName() const { return firstName + QLatin1Char(' ') + lastName; }
};

} // namespace corvane::domain
