#pragma once

#include "navigation/app_router.h"

namespace corvane {

// The page table: one page module per feature, merged in a fixed order (core UI, auth, device
// history, general, home, my devices, employees, splash).
PageTable featurePages();

} // namespace corvane
