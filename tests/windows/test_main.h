#pragma once

// Small enough to survive the 8-bit exit status Wine hands back to the host.
inline constexpr unsigned kCrashExitCode = 70;

// Installed by main before anything else runs.
void installCrashGuard();

// A hook a test program may define to act on its arguments before doctest reads them; the library's
// default does nothing.
void beforeTests(int argc, char **argv);
