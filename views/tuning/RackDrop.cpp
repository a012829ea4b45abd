#include "views/tuning/RackDrop.h"

namespace n5
{

bool overRack (const RackGeometry& rack, juce::Point<float> point)
{
    if (rack.rackFrame.isEmpty())
        return false;

    // juce::Rectangle::contains takes the minimum edges and leaves out the maximum ones.
    return rack.rackFrame.expanded (rackReach).contains (point);
}

int insertionIndex (const RackGeometry& rack, juce::Point<float> point)
{
    for (std::size_t i = 0; i < rack.stopFrames.size(); ++i)
    {
        const auto& frame = rack.stopFrames[i];

        if (! frame.has_value())
            continue;

        // y grows downwards: a stop wholly below the point sits on a later row.
        if (frame->getY() > point.y)
            return static_cast<int> (i);

        if (frame->getBottom() >= point.y && frame->getCentreX() > point.x)
            return static_cast<int> (i);
    }

    return static_cast<int> (rack.stopFrames.size());
}

std::optional<juce::Rectangle<float>> gapRect (const RackGeometry& rack, int index)
{
    const auto bar = [] (float left, const juce::Rectangle<float>& stop) {
        return juce::Rectangle<float> (left, stop.getCentreY() - gapMarkerHeight / 2.0f, gapMarkerWidth, gapMarkerHeight);
    };

    const auto count = static_cast<int> (rack.stopFrames.size());

    // The bar stands in the 6-point gap before the stop, or just after the last one.
    if (index >= 0 && index < count)
        if (const auto& stop = rack.stopFrames[static_cast<std::size_t> (index)])
            return bar (stop->getX() - 6.0f, *stop);

    if (count > 0)
        if (const auto& last = rack.stopFrames.back())
            return bar (last->getRight() + 3.0f, *last);

    return std::nullopt;
}

bool warnsPullOff (const RackGeometry& rack, const std::optional<Lift>& lift)
{
    return lift.has_value() && lift->fromRack && rack.stopFrames.size() >= 2 && ! overRack (rack, lift->point);
}

void commit (KeySelection& selection, const Lift& lift, const RackGeometry& rack)
{
    const auto tuning = selection.tuning (lift.id);

    if (! tuning.has_value())
        return;

    if (overRack (rack, lift.point))
        selection.rackDrop (*tuning, insertionIndex (rack, lift.point));
    else if (lift.fromRack)
        selection.rackRemove (*tuning);
}

} // namespace n5
