#pragma once

#include "design/TagFace.h"

#include <string>

namespace n5
{

class TuningChip;

/** Who hears a tuning chip's gestures: the tuning sheet's browser. [message thread] */
struct TuningChipGestures
{
    virtual ~TuningChipGestures() = default;

    /** The component whose coordinates drag points are given in. */
    virtual juce::Component& dragSpace() = 0;

    /** A tap: less than dragThreshold of movement between press and release. */
    virtual void chipTapped (TuningChip& chip) = 0;

    /** The pointer moved with the chip held, past the threshold; point in dragSpace(). */
    virtual void chipDragged (TuningChip& chip, juce::Point<float> point) = 0;

    /** The held chip was let go after a drag. */
    virtual void chipReleased (TuningChip& chip) = 0;
};

/** A tuning's chip on the rack or the shelf: a chip face that can be tapped to select its
    tuning or dragged onto, along or off the rack.
*/
class TuningChip final : public TagFace
{
public:
    /** Movement in points before a press becomes a drag. */
    static constexpr float dragThreshold = 6.0f;

    TuningChip (const juce::String& label, std::string tuningId, bool onRack, TuningChipGestures& gestures);

    const std::string& tuningId() const noexcept { return id; }
    bool isOnRack() const noexcept { return onRack; }

    /** True between the first drag past the threshold and the release. */
    bool isDragging() const noexcept { return dragging; }

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

private:
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

    std::string id;
    bool onRack;
    TuningChipGestures& gestures;
    bool dragging = false;
};

} // namespace n5
