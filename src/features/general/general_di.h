#pragma once

#include <functional>
#include <memory>

namespace corvane {

class GeneralBloc;
class Registry;
class ShellStatus;

// The signed-in shell's General container, registered in the scope being pushed (the auth
// scope), which is its one owner: built by `build` on first use (the shell asks for it as it is
// built, the General page is handed it), followed by `status` from then on, and closed when the
// scope goes, when the status says signed out.
namespace GeneralDI {
using Builder = std::function<std::shared_ptr<GeneralBloc>()>;
void setup(Registry &registry, std::shared_ptr<ShellStatus> status, Builder build = {});
} // namespace GeneralDI

} // namespace corvane
