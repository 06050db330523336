// Proves the test main's guard: "crash-in-test" crashes inside a test case, "crash-at-exit" crashes
// in a destructor that runs after the success line was printed, "no-crash" passes. The ctest entries
// for the first two expect a reported crash with a non-zero exit code.
#include <doctest/doctest.h>

#include "test_main.h"

#include <cstring>

namespace {

enum class Mode { NoCrash, CrashInTest, CrashAtExit };
Mode s_mode = Mode::NoCrash;

void crash()
{
    volatile int *nowhere = nullptr;
    *nowhere = 1;
}

struct CrashAtExit
{
    ~CrashAtExit()
    {
        if (s_mode == Mode::CrashAtExit)
            crash();
    }
} s_crashAtExit;

} // namespace

void beforeTests(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "crash-in-test") == 0)
            s_mode = Mode::CrashInTest;
        else if (std::strcmp(argv[i], "crash-at-exit") == 0)
            s_mode = Mode::CrashAtExit;
    }
}

TEST_CASE("crash guard: the chosen mode runs")
{
    if (s_mode == Mode::CrashInTest)
        crash();
    CHECK(true);
}
