/*
 * Answers ideal-size queries, falling back to a component's current bounds. A size change is told
 * first to a LayoutHost parent and then to the callback.
 */
#include "design/IdealSize.h"

namespace n5
{

Size IdealSize::of (const juce::Component& component, std::optional<float> width)
{
    if (auto* sized = dynamic_cast<const IdealSize*> (&component))
        return sized->sizeThatFits (width);

    return { (float) component.getWidth(), (float) component.getHeight() };
}

void IdealSize::idealSizeChanged()
{
    if (auto* self = dynamic_cast<juce::Component*> (this))
    {
        // The host's relayout may delete this component. The SafePointer detects that, so
        // onIdealSizeChanged is not reached on a destroyed object.
        const juce::Component::SafePointer<juce::Component> alive (self);

        if (auto* host = dynamic_cast<LayoutHost*> (self->getParentComponent()))
            host->childIdealSizeChanged (*self);

        if (alive == nullptr)
            return;
    }

    if (onIdealSizeChanged)
        onIdealSizeChanged();
}

} // namespace n5
