#pragma once

// For tests that open real windows on a bare virtual display.

#include <dlfcn.h>

namespace n5::testkit
{

/** What JUCE does for a standalone application and not for a test program: X errors (about atoms
    only a window manager makes, which a bare display lacks) are ignored instead of ending the
    process. */
inline void ignoreXErrors()
{
    using Handler = int (*) (void*, void*);
    using SetHandler = Handler (*) (Handler);

    if (auto* x11 = dlopen ("libX11.so.6", RTLD_LAZY))
        if (auto set = reinterpret_cast<SetHandler> (dlsym (x11, "XSetErrorHandler")))
            set ([] (void*, void*) { return 0; });
}

} // namespace n5::testkit
