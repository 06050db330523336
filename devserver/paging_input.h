#pragma once

#include "input_reader.h"
#include "time_range.h"

namespace corvane::devserver {

// Paging and date-range members shared by the list inputs.
struct PagingInput
{
    static PageRequest page(const InputReader &input);
    // The end date names the last day wanted, so the range runs to the end of that day.
    static TimeRange range(const InputReader &input);
};

} // namespace corvane::devserver
