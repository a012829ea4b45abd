#pragma once

// The test's own connection to the X display that a host's windows are on. A plug-in's editor
// is a window of the plug-in's own, embedded in the host's: only the display knows what it shows.

#include <juce_graphics/juce_graphics.h>

struct _XDisplay; // Xlib's Display

namespace n5::testkit
{

class XDisplay
{
public:
    /** Opens $DISPLAY; isOpen() tells whether it answered. */
    XDisplay();
    ~XDisplay();

    bool isOpen() const noexcept { return display != nullptr; }

    /** What an area of a window shows now, windows embedded in it included (window
        coordinates); a null image when it cannot be read. */
    juce::Image grab (void* window, juce::Rectangle<int> area) const;

    /** How many windows the display holds, at every depth. */
    int countWindows() const;

    /** The display's windows, one a line with its size and name, for a failure's message. */
    juce::String listWindows() const;

    /** Presses and releases the left button at a point of a window (window coordinates), in
        whichever window embedded in it lies under the point. */
    void click (void* window, juce::Point<int> point) const;

private:
    _XDisplay* display = nullptr;

    JUCE_DECLARE_NON_COPYABLE (XDisplay)
};

} // namespace n5::testkit
