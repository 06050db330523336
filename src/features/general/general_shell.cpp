/*
 * Passes the states of the one container it holds on to the status, and publishes an empty one
 * when it is handed no open container or releases the one it holds.
 */
#include "features/general/general_shell.h"

#include "features/general/general_bloc.h"
#include "features/general/shell_status.h"

namespace corvane {

GeneralShell::GeneralShell(std::shared_ptr<ShellStatus> status)
    : m_status(std::move(status))
{
}

GeneralShell::~GeneralShell()
{
    release(m_bloc);
}

void GeneralShell::provide(std::shared_ptr<GeneralBloc> bloc)
{
    // Cancelled first, so the old container can no longer overwrite the new one's states.
    m_forwarding.cancel();
    m_bloc = std::move(bloc);
    if (!m_bloc || m_bloc->isClosed()) {
        m_bloc.reset();
        m_status->publish(std::nullopt);
        return;
    }
    std::weak_ptr<ShellStatus> status = m_status;
    m_forwarding = m_bloc->states().subscribe([status](const GeneralState &state) {
        if (auto target = status.lock())
            target->publish(state);
    });
}

std::shared_ptr<GeneralBloc> GeneralShell::provided() const
{
    return m_bloc && !m_bloc->isClosed() ? m_bloc : nullptr;
}

void GeneralShell::release(const std::shared_ptr<GeneralBloc> &bloc)
{
    if (!bloc)
        return;
    bloc->close();
    // The destructor passes `m_bloc` itself by reference, so `bloc` must not be read after the
    // reset below.
    if (bloc != m_bloc)
        return;
    m_forwarding.cancel();
    m_bloc.reset();
    m_status->publish(std::nullopt);
}

} // namespace corvane
