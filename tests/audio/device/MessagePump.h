#pragma once

// Moved to tests/support/MessagePump.h; kept for the tests that still include it from here.
#include "tests/support/MessagePump.h"
