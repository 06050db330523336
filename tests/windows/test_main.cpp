// The main of every Windows test program. Under Wine a crash must never look like success: an
// unhandled exception is reported and ends the process with a non-zero code before Wine's own
// debugger could step in, and the success line is printed only after every test passed.
#define DOCTEST_CONFIG_IMPLEMENT
#include <doctest/doctest.h>

#include "test_main.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {

LONG WINAPI reportUnhandledException(EXCEPTION_POINTERS *info)
{
    const EXCEPTION_RECORD *record = info ? info->ExceptionRecord : nullptr;
    std::fprintf(stderr, "FATAL: unhandled exception 0x%08lX at %p\n",
                 record ? static_cast<unsigned long>(record->ExceptionCode) : 0UL,
                 record ? record->ExceptionAddress : nullptr);
    std::fflush(stderr);
    std::fflush(stdout);
    TerminateProcess(GetCurrentProcess(), kCrashExitCode);
    return EXCEPTION_EXECUTE_HANDLER;
}

void reportTerminate()
{
    std::fprintf(stderr, "FATAL: std::terminate called\n");
    std::fflush(stderr);
    std::fflush(stdout);
    TerminateProcess(GetCurrentProcess(), kCrashExitCode);
}

} // namespace

void installCrashGuard()
{
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    SetUnhandledExceptionFilter(&reportUnhandledException);
    std::set_terminate(&reportTerminate);
}

int main(int argc, char **argv)
{
    installCrashGuard();
    beforeTests(argc, argv);

    doctest::Context context(argc, argv);
    const int result = context.run();
    if (context.shouldExit())
        return result;
    if (result == 0)
        std::printf("%s\n", CORVANE_TEST_SUCCESS_LINE);
    std::fflush(stdout);
    return result;
}
