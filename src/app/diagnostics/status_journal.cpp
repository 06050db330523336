/*
 * Condenses the stream of shell states into a short history of status changes and the last
 * connection record. The constructors subscribe, and each state the stream delivers goes through
 * record(). The default constructor fetches ShellStatus from the registry, so that must be
 * registered first.
 */
#include "app/diagnostics/status_journal.h"

#include "core/registry/registry.h"
#include "features/general/shell_status.h"

namespace corvane {

namespace {
QString statusName(const std::optional<GeneralState> &state)
{
    // The order matters: the connection record can only be looked at once a state is known to
    // exist.
    if (!state)
        return QStringLiteral("signedOut");
    if (!state->deviceConnectionData)
        return QStringLiteral("connecting");
    switch (state->deviceConnectionData->serverConnectionStatus) {
    case domain::ServerConnectionStatus::connected:
        return QStringLiteral("connected");
    case domain::ServerConnectionStatus::connecting:
        return QStringLiteral("connecting");
    case domain::ServerConnectionStatus::disconnected:
        return QStringLiteral("disconnected");
    case domain::ServerConnectionStatus::waitingToRetry:
        return QStringLiteral("waitingToRetry");
    }
    return QStringLiteral("unknown");
}
} // namespace

StatusJournal::StatusJournal()
    : StatusJournal(Registry::instance().get<ShellStatus>()->states())
{
}

StatusJournal::StatusJournal(ValueStream<std::optional<GeneralState>> shellState)
{
    m_subscription = shellState.subscribe(
        [this](const std::optional<GeneralState> &state) { record(state, QDateTime::currentDateTimeUtc()); });
}

StatusJournal::~StatusJournal()
{
    // The callback captures this, so it must not run once the members are going.
    m_subscription.cancel();
}

void StatusJournal::record(const std::optional<GeneralState> &state, const QDateTime &at)
{
    const QString status = statusName(state);
    // The count-down's ticks and repeated pushes keep the status: only a change is a line.
    if (m_changes.empty() || m_changes.back().status != status) {
        // Connected, connected, connecting gives two entries; a 51st entry pushes out the oldest.
        m_changes.push_back({at.toUTC(), status});
        while (m_changes.size() > size_t(keptChanges))
            m_changes.pop_front();
    }
    // The time moves on even when the status stays the same.
    if (state && state->deviceConnectionData) {
        m_lastShown = state;
        m_lastShownAt = at.toUTC();
    }
}

} // namespace corvane
