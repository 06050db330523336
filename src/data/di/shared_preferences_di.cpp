#include "data/di/shared_preferences_di.h"

namespace corvane {

void SharedPreferencesDI::setup(Registry &)
{
    // Filled as the module's services land.
}

} // namespace corvane
