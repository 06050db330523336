#pragma once

#include "core/streams/value_stream.h"
#include "features/general/general_state.h"

#include <QDateTime>
#include <QString>

#include <deque>
#include <optional>

namespace corvane {

// What the signed-in shell showed over the run, for the diagnostics report: each change of the
// streaming connection's status with its time (the latest `keptChanges`), and the last connection
// record shown. It follows the registry's ShellStatus from its construction on, so it misses
// nothing of the run when it is made at start-up.
class StatusJournal
{
public:
    static constexpr int keptChanges = 50;

    struct Change
    {
        QDateTime at;   // UTC
        QString status; // "connected", "connecting", "disconnected", "waitingToRetry", "signedOut"

        bool operator==(const Change &) const = default;
    };

    // Follows the registry's ShellStatus.
    StatusJournal();
    explicit StatusJournal(ValueStream<std::optional<GeneralState>> shellState);
    ~StatusJournal();
    StatusJournal(const StatusJournal &) = delete;
    StatusJournal &operator=(const StatusJournal &) = delete;

    // Oldest first.
    const std::deque<Change> &changes() const { return m_changes; }
    // The last record the General screen showed, none before the first one (or after sign-out:
    // the record stays, the changes say when the shell went).
    const std::optional<GeneralState> &lastShown() const { return m_lastShown; }
    QDateTime lastShownAt() const { return m_lastShownAt; }

    void record(const std::optional<GeneralState> &state, const QDateTime &at);

private:
    std::deque<Change> m_changes;
    std::optional<GeneralState> m_lastShown;
    QDateTime m_lastShownAt;
    Subscription m_subscription;
};

} // namespace corvane
