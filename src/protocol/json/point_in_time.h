#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QStringView>

#include <optional>

namespace corvane::protocol {

// The wire text of a point in time: UTC, "T" between date and time, a three-digit millisecond
// fraction (three more digits when there are microseconds) and "Z". Years outside 0..9999 carry a
// sign and six digits.
QByteArray formatPointInTime(const QDateTime &value);
QByteArray formatEpochMicroseconds(qint64 microsecondsSinceEpoch);

// Reads any ISO-8601 date or date-time: "Z" or a numeric offset, or no zone (then it is the
// computer's local time). Answers microseconds since the epoch, or nothing when the text is not
// such a date.
std::optional<qint64> parseEpochMicroseconds(QStringView text);
// The same as a UTC QDateTime (millisecond precision, the microseconds dropped).
std::optional<QDateTime> parsePointInTime(QStringView text);

} // namespace corvane::protocol
