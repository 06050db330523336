#pragma once

#include "navigation/app_router.h"

namespace corvane {

// The page table: one page module per feature, merged in a fixed order.
PageTable featurePages();

} // namespace corvane
