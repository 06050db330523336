#pragma once

#include <QString>

#include <exception>

namespace corvane {

// A one-line description of any failure, for logs and last-resort messages.
QString describeException(std::exception_ptr error);

} // namespace corvane
