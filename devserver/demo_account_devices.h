#pragma once

#include <QString>

namespace corvane::devserver {

class DevDatabase;

// The three computers of a demo account, laid out so that every case of the device screens has
// something real to show (see the README for which device holds what). Fixed, not random: client
// tests rely on these facts. Times are relative to `now` (milliseconds since the epoch).
class DemoAccountDevices
{
public:
    static constexpr int thinkPadSessions = 72;
    static constexpr int macBookSessions = 12;
    static constexpr int frameworkSessions = 10;

    static void seed(const DevDatabase &db, qint64 userId, const QString &firstName, qint64 now);
};

} // namespace corvane::devserver
