#pragma once

#include "core/streams/value_stream.h"
#include "features/general/general_state.h"

#include <optional>

namespace corvane {

// What the signed-in shell's General container shows, nothing while signed out. It lives for the
// whole run, below the application scopes, so that what outlasts the shell (the tray icon, the
// diagnostics journal) follows every sign-in and sign-out through one stream.
class ShellStatus
{
public:
    ValueStream<std::optional<GeneralState>> states() const { return m_states; }
    void publish(std::optional<GeneralState> state) { m_states.add(std::move(state)); }

private:
    ValueStream<std::optional<GeneralState>> m_states{std::optional<GeneralState>{}};
};

} // namespace corvane
