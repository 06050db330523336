#pragma once

#include "core/streams/value_stream.h"
#include "features/general/general_state.h"

#include <memory>
#include <optional>

namespace corvane {

class GeneralBloc;

// What the signed-in shell's General container shows, nothing while signed out. It lives for the
// whole run, below the application scopes, so that what outlasts the shell (the tray icon, the
// diagnostics journal) follows every sign-in and sign-out through one stream. It reads the
// container the signed-in scope owns (see `GeneralDI`), and keeps no hold on it.
class ShellStatus
{
public:
    ValueStream<std::optional<GeneralState>> states() const { return m_states; }
    void publish(std::optional<GeneralState> state) { m_states.add(std::move(state)); }

    // From now on the states of `bloc` (its current one before this returns); a closed or missing
    // container reads as signed out.
    void follow(const std::shared_ptr<GeneralBloc> &bloc);
    // `bloc` is going: when it is the one followed, the status says signed out. One that was
    // replaced meanwhile leaves its successor alone.
    void letGo(const GeneralBloc &bloc);

private:
    ValueStream<std::optional<GeneralState>> m_states{std::optional<GeneralState>{}};
    const GeneralBloc *m_followed = nullptr;
    Subscription m_reading;
};

} // namespace corvane
