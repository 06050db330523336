/*
 * Relays one container's states into its own stream, and an empty state once that container is let
 * go, missing or closed.
 */
#include "features/general/shell_status.h"

#include "features/general/general_bloc.h"

namespace corvane {

void ShellStatus::follow(const std::shared_ptr<GeneralBloc> &bloc)
{
    m_reading.cancel();
    m_followed = nullptr;
    if (!bloc || bloc->isClosed()) {
        publish(std::nullopt);
        return;
    }
    m_followed = bloc.get();
    m_reading = bloc->states().subscribe([this](const GeneralState &state) { publish(state); });
}

void ShellStatus::letGo(const GeneralBloc &bloc)
{
    // The followed pointer serves only for this address comparison.
    if (&bloc != m_followed)
        return;
    m_reading.cancel();
    m_followed = nullptr;
    publish(std::nullopt);
}

} // namespace corvane
