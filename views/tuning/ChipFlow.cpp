/*
 * Lays out caller-owned chips by FlowLayout, measuring each by its IdealSize and either setting
 * its bounds or sliding it there through the desktop's shared ComponentAnimator. place leaves a
 * chip alone when it is already heading for the same frame. destination reads the animator's
 * target, so callers see where a sliding chip will land.
 */
#include "views/tuning/ChipFlow.h"

#include "design/FlowLayout.h"
#include "design/ToggleAnimation.h"

namespace n5::ChipFlow
{

namespace
{
// ToggleAnimation::duration is in seconds, while the animator takes milliseconds.
const int animationMs = juce::roundToInt (ToggleAnimation::duration * 1000.0);

std::vector<Size> sizesOf (const std::vector<juce::Component*>& chips)
{
    std::vector<Size> sizes;
    sizes.reserve (chips.size());
    for (auto* chip : chips)
        sizes.push_back (IdealSize::of (*chip));
    return sizes;
}

juce::ComponentAnimator& animator() { return juce::Desktop::getInstance().getAnimator(); }
} // namespace

Size measure (const std::vector<juce::Component*>& chips, std::optional<float> width)
{
    return FlowLayout::measure (sizesOf (chips), width, spacing, lineSpacing);
}

void place (const std::vector<juce::Component*>& chips, juce::Rectangle<float> bounds, bool animate)
{
    const auto frames = FlowLayout::place (sizesOf (chips), bounds, spacing, lineSpacing);

    for (std::size_t i = 0; i < chips.size(); ++i)
    {
        auto& chip = *chips[i];
        const auto target = frames[i].toNearestInt();
        // A chip that is already sliding keeps sliding to its new target even without animate, so
        // an interrupted slide does not jump.
        const auto sliding = animator().isAnimating (&chip);

        if (sliding && animator().getComponentDestination (&chip) == target)
            continue;

        // A new chip has nowhere to slide from: it appears in its place.
        if ((animate || sliding) && ! chip.getBounds().isEmpty())
        {
            // Start and end speed 0: the animator's curve then eases in and out.
            animator().animateComponent (&chip, target, chip.getAlpha(), animationMs, false, 0.0, 0.0);
        }
        else
        {
            chip.setBounds (target);
        }
    }
}

juce::Rectangle<int> destination (juce::Component& chip)
{
    return animator().getComponentDestination (&chip);
}

void fadeOut (juce::Component& chip)
{
    if (chip.isShowing())
        animator().fadeOut (&chip, animationMs);
}

} // namespace n5::ChipFlow
