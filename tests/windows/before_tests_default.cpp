#include "test_main.h"

// The default hook, in its own archive member so that a test program defining beforeTests wins.
void beforeTests(int, char **) {}
