#pragma once

#include "core/streams/value_stream.h"

#include <memory>

namespace corvane {

class GeneralBloc;
class ShellStatus;

// The signed-in shell's connection container, for what needs it without having made it: the
// General tab's page takes it from here, and its states reach `ShellStatus`. The auth scope owns
// this object; the shell hands its container over when it is built and releases it when it goes.
class GeneralShell
{
public:
    explicit GeneralShell(std::shared_ptr<ShellStatus> status);
    // The scope going ends the container too.
    ~GeneralShell();
    GeneralShell(const GeneralShell &) = delete;
    GeneralShell &operator=(const GeneralShell &) = delete;

    // Replaces the container provided before. Its current state is published before this returns.
    void provide(std::shared_ptr<GeneralBloc> bloc);
    // Null when none is provided or it has closed.
    std::shared_ptr<GeneralBloc> provided() const;
    // Closes `bloc`; when it is the one provided, nothing is provided any more and the status says
    // signed out. A shell that was replaced meanwhile leaves its successor alone.
    void release(const std::shared_ptr<GeneralBloc> &bloc);

private:
    std::shared_ptr<ShellStatus> m_status;
    std::shared_ptr<GeneralBloc> m_bloc;
    Subscription m_forwarding;
};

} // namespace corvane
