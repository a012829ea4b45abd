#pragma once

#include "theory/KeySelection.h"

#include <juce_graphics/juce_graphics.h>

#include <optional>
#include <string>
#include <vector>

namespace n5
{

/** A tuning chip being dragged in the tuning sheet. Points are in the browser's coordinates. */
struct Lift
{
    std::string id;           ///< id of the dragged tuning
    juce::String label;       ///< text of the dragged chip, shown on the ghost
    bool fromRack = false;    ///< started on a rack stop rather than on the shelf
    juce::Point<float> point; ///< latest pointer location
};

/** Where the rack and its stops lie at the moment of asking, in the same coordinates as the
    pointer. Stops are keyed by rack position, so a rack holding one id twice still works.
*/
struct RackGeometry
{
    /** The whole rack panel; empty until it has been laid out. */
    juce::Rectangle<float> rackFrame;

    /** One entry per rack position; none for a stop that is not laid out yet. */
    std::vector<std::optional<juce::Rectangle<float>>> stopFrames;
};

/** How far outside the rack panel a pointer still counts as over it, in points. */
inline constexpr float rackReach = 10.0f;

/** Size of the bar that marks where a dropped tuning will land, in points. */
inline constexpr float gapMarkerWidth = 3.0f;
inline constexpr float gapMarkerHeight = 26.0f;

/** True when the point lies in the rack frame grown by rackReach on every side (maximum edges
    excluded); never while the frame is empty. */
bool overRack (const RackGeometry& rack, juce::Point<float> point);

/** The rack position a drop at this point inserts before: the first laid-out stop that lies
    wholly below the point, or level with it and right of it past its middle; the rack's size
    when none does. */
int insertionIndex (const RackGeometry& rack, juce::Point<float> point);

/** The gap marker for an insertion index: in the gap before that stop, else after the last stop;
    none when neither stop is laid out. */
std::optional<juce::Rectangle<float>> gapRect (const RackGeometry& rack, int index);

/** True while the lift would pull a stop off the rack on release: a rack stop held outside the
    rack while the rack has a stop to spare (the last stop is never removed). */
bool warnsPullOff (const RackGeometry& rack, const std::optional<Lift>& lift);

/** Applies a finished drag to the selection: over the rack it seats the tuning at the insertion
    index (or moves it there), outside it pulls a rack stop off; a shelf chip dropped outside, or a
    tuning that no longer exists, changes nothing. [message thread] */
void commit (KeySelection& selection, const Lift& lift, const RackGeometry& rack);

} // namespace n5
