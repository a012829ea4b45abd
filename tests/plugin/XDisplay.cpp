/*
 * Opens one connection to the X display named by the environment and installs a process-wide Xlib
 * error handler that ignores every error. Each query runs on that one connection. `grab` reads a
 * window area into an RGB image. `countWindows` and `listWindows` walk the window tree below the
 * root through `forEachBelow`. `click` sends a synthetic left press and release to the deepest
 * window under a point. Each method first checks that the display opened and returns an empty
 * result or does nothing when it did not; the queries call XSync first so that the server has
 * handled everything this connection already asked for.
 */
#include "tests/plugin/XDisplay.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace n5::testkit
{

namespace
{
::Window asWindow (void* window) { return (::Window) reinterpret_cast<std::uintptr_t> (window); }

// Calls `visit (window, depth)` for every window below `window`, parents first.
template <typename Visit>
void forEachBelow (::Display* display, ::Window window, int depth, Visit&& visit)
{
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;

    // XQueryTree returns 0 when the window cannot be queried, and then there is no child list to
    // free.
    if (XQueryTree (display, window, &root, &parent, &children, &count) == 0)
        return;

    for (unsigned int i = 0; i < count; ++i)
    {
        // Visiting a child before recursing into it puts every parent ahead of its descendants;
        // the root's direct children get depth 0.
        visit (children[i], depth);
        forEachBelow (display, children[i], depth + 1, visit);
    }

    if (children != nullptr)
        XFree (children);
}

// Every desktop host handles X's errors itself: Xlib's own handler ends the process, and JUCE
// installs one only in its own applications. On a display without a window manager, JUCE asks
// for window-manager properties that do not exist there; those requests fail harmlessly.
int carryOn (::Display*, XErrorEvent*) { return 0; }
} // namespace

XDisplay::XDisplay()
    : display (XOpenDisplay (nullptr))
{
    // The handler applies to every Xlib connection in the process, so it is installed even when
    // opening failed.
    XSetErrorHandler (carryOn);
}

XDisplay::~XDisplay()
{
    if (display != nullptr)
        XCloseDisplay (display);
}

juce::Image XDisplay::grab (void* window, juce::Rectangle<int> area) const
{
    // An empty area returns a null image before any request reaches the server.
    if (display == nullptr || area.isEmpty())
        return {};

    XSync (display, False);
    auto* shot = XGetImage (display, asWindow (window), area.getX(), area.getY(), (unsigned int) area.getWidth(),
                            (unsigned int) area.getHeight(), AllPlanes, ZPixmap);
    if (shot == nullptr)
        return {};

    juce::Image image (juce::Image::RGB, area.getWidth(), area.getHeight(), false);
    // Scales a masked channel to 0–255. For mask 0xf800, the shift is 11 and the maximum is 31: a
    // raw value of 16 gives 16 * 255 / 31 = 131.
    const auto channel = [] (unsigned long pixel, unsigned long mask) {
        const auto shift = __builtin_ctzl (mask);
        return (juce::uint8) (((pixel & mask) >> shift) * 255 / (mask >> shift));
    };

    for (int y = 0; y < area.getHeight(); ++y)
        for (int x = 0; x < area.getWidth(); ++x)
        {
            // XGetPixel takes coordinates inside the captured image, so they start at 0 rather
            // than at the area's origin.
            const auto p = XGetPixel (shot, x, y);
            image.setPixelAt (x, y, juce::Colour (channel (p, shot->red_mask), channel (p, shot->green_mask), channel (p, shot->blue_mask)));
        }

    XDestroyImage (shot);
    return image;
}

int XDisplay::countWindows() const
{
    if (display == nullptr)
        return 0;

    int count = 0;
    XSync (display, False);
    // Counts windows at every depth; the root itself is not counted.
    forEachBelow (display, DefaultRootWindow (display), 0, [&count] (::Window, int) { ++count; });
    return count;
}

juce::String XDisplay::listWindows() const
{
    if (display == nullptr)
        return {};

    juce::String list;
    XSync (display, False);
    // One line per window: two spaces of indent per depth, then the hex id, the size, whether it
    // is viewable, and its name (empty when XFetchName finds none).
    forEachBelow (display, DefaultRootWindow (display), 0, [&] (::Window window, int depth) {
        XWindowAttributes attributes {};
        XGetWindowAttributes (display, window, &attributes);
        char* name = nullptr;
        XFetchName (display, window, &name);
        list << juce::String::repeatedString ("  ", depth) << juce::String::toHexString ((juce::int64) window) << " " << attributes.width << "x"
             << attributes.height << (attributes.map_state == IsViewable ? " shown " : " hidden ") << juce::String (name != nullptr ? name : "") << "\n";
        if (name != nullptr)
            XFree (name);
    });
    return list;
}

void XDisplay::click (void* window, juce::Point<int> point) const
{
    if (display == nullptr)
        return;

    // Down to the deepest window under the point: the plug-in's own, embedded in the host's.
    ::Window target = asWindow (window), child = 0;
    int x = point.x, y = point.y;

    // With the same source and destination, the coordinates stay put and `child` names the
    // subwindow under them. The loop ends when no subwindow holds the point.
    while (XTranslateCoordinates (display, target, target, x, y, &x, &y, &child) != 0 && child != 0)
    {
        ::Window ignored = 0;
        // Rebases the point into the child. For example, (50, 40) in the host with the child at
        // (10, 20) becomes (40, 20).
        XTranslateCoordinates (display, target, child, x, y, &x, &y, &ignored);
        target = child;
    }

    // The event starts zeroed and is filled in once; between press and release, only `type` and
    // `state` change.
    XEvent event {};
    auto& button = event.xbutton;
    button.display = display;
    button.window = target;
    button.root = DefaultRootWindow (display);
    button.time = CurrentTime;
    button.x = x;
    button.y = y;
    button.same_screen = True;
    button.button = Button1;

    button.type = ButtonPress;
    // With propagate set to True, the event goes up to an ancestor that selected it when the
    // target did not.
    XSendEvent (display, target, True, ButtonPressMask, &event);
    button.type = ButtonRelease;
    // The release carries Button1Mask because the button was down just before it, as in a real
    // release.
    button.state = Button1Mask;
    XSendEvent (display, target, True, ButtonReleaseMask, &event);
    // XFlush sends the two events without waiting for the server to reply.
    XFlush (display);
}

} // namespace n5::testkit
