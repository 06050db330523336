#include "data/di/employee_di.h"

namespace corvane {

void EmployeeDI::setup(Registry &)
{
    // Filled as the module's services land.
}

} // namespace corvane
