/*
 * Registers how the `GeneralBloc` is built and let go: `ShellStatus` follows it once built, and at
 * the end the bloc is closed before the status releases it. An empty builder means
 * `GeneralBloc::create`.
 */
#include "features/general/general_di.h"

#include "core/registry/registry.h"
#include "features/general/general_bloc.h"
#include "features/general/shell_status.h"

namespace corvane::GeneralDI {

void setup(Registry &registry, std::shared_ptr<ShellStatus> status, Builder build)
{
    if (!build)
        build = &GeneralBloc::create;
    registry.registerLazy<GeneralBloc>(
        [status, build = std::move(build)] {
            std::shared_ptr<GeneralBloc> bloc = build();
            status->follow(bloc);
            return bloc;
        },
        [status](GeneralBloc &bloc) {
            bloc.close();
            status->letGo(bloc);
        });
}

} // namespace corvane::GeneralDI
