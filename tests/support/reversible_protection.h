#pragma once

#include "platform/data_protection.h"

#include <stdexcept>

namespace corvane::test {

// A reversible stand-in for the system's data protection: tests of the session store read the raw
// store, and the real protection has tests of its own.
class ReversibleProtection : public platform::DataProtection
{
public:
    QCoro::Task<QByteArray> protect(QByteArray plain) override
    {
        for (auto &c : plain)
            c = char(c ^ 0x5A);
        co_return QByteArray("X1") + plain;
    }
    QCoro::Task<QByteArray> unprotect(QByteArray sealed) override
    {
        if (!sealed.startsWith("X1"))
            throw std::runtime_error("not sealed");
        QByteArray plain = sealed.mid(2);
        for (auto &c : plain)
            c = char(c ^ 0x5A);
        co_return plain;
    }
    QString protectionInUse() const override { return QStringLiteral("reversible test protection"); }
};

} // namespace corvane::test
