/*
 * Holds one TuningChip per rack entry above a hint line. setRack rebuilds the list in rack order,
 * reusing the chip of each tuning still present so ChipFlow can slide it, fades the rest out and
 * lays everything out; resized re-lays without animation. stopFrames reports each chip's landing
 * frame in another component's coordinates, and the warning flag switches the hint's text and
 * colour.
 */
#include "views/tuning/RackContent.h"

#include "views/tuning/ChipFlow.h"
#include "views/tuning/TextCase.h"

#include "design/Typography.h"

namespace n5
{

RackContent::RackContent (TuningChipGestures& chipGestures)
    : gestures (chipGestures)
{
}

void RackContent::setRack (const std::vector<InstrumentTuning>& rack, const std::string& current, bool animate)
{
    // Each reused chip is moved out of previous, leaving a null slot, so a tuning listed twice
    // claims two different chips, and whatever stays non-null afterwards is the set of removed
    // stops.
    auto previous = std::move (chips);
    chips.clear();

    for (const auto& tuning : rack)
    {
        const auto id = tuning.id();
        const auto label = shownRackLabel (tuning);

        // The first unclaimed stop of the same tuning carries on, so it can slide.
        auto kept = std::find_if (previous.begin(), previous.end(), [&] (const auto& chip) { return chip != nullptr && chip->tuningId() == id; });

        auto chip = kept != previous.end() ? std::move (*kept)
                                           : std::make_unique<TuningChip> (label, id, true, gestures);
        // A reused chip takes the new label and active state too.
        chip->setLabel (label);
        chip->setActive (id == current);
        addAndMakeVisible (*chip);
        chips.push_back (std::move (chip));
    }

    for (auto& gone : previous)
        if (gone != nullptr)
            ChipFlow::fadeOut (*gone);

    // Child order follows rack order, for keyboard and screen-reader traversal.
    for (auto& chip : chips)
        chip->toFront (false);

    ChipFlow::place (stopComponents(), getLocalBounds().toFloat(), animate);
    repaint();
    // Notified last, because the number of stops changes the flow's height.
    idealSizeChanged();
}

void RackContent::setWarning (bool shouldWarn)
{
    if (warning == shouldWarn)
        return;

    warning = shouldWarn;
    // Only the hint strip is repainted, since nothing else depends on the warning.
    repaint (hintArea().getSmallestIntegerContainer());
}

juce::String RackContent::hintText() const
{
    return warning ? juce::String ("RELEASE TO PULL IT OFF THE RACK")
                   : juce::String::fromUTF8 ("DRAG A TUNING UP TO SEAT IT \xc2\xb7 DRAG A STOP OFF TO PULL IT");
}

std::vector<TuningChip*> RackContent::stops() const
{
    std::vector<TuningChip*> result;
    for (const auto& chip : chips)
        result.push_back (chip.get());
    return result;
}

std::vector<juce::Component*> RackContent::stopComponents() const
{
    std::vector<juce::Component*> result;
    for (const auto& chip : chips)
        result.push_back (chip.get());
    return result;
}

std::vector<std::optional<juce::Rectangle<float>>> RackContent::stopFrames (juce::Component& space) const
{
    std::vector<std::optional<juce::Rectangle<float>>> frames;

    for (const auto& chip : chips)
    {
        // The animator's destination is used, so a sliding stop reports where it will land; an
        // empty rectangle marks a chip never laid out.
        const auto local = ChipFlow::destination (*chip);
        if (local.isEmpty())
            frames.emplace_back();
        else
            frames.emplace_back (space.getLocalArea (this, local).toFloat());
    }

    return frames;
}

juce::Font RackContent::hintFont()
{
    return Fonts::mono (9.0f, FontWeight::medium, 1.0f);
}

juce::Rectangle<float> RackContent::hintArea() const
{
    const auto hintHeight = hintFont().getHeight();
    return getLocalBounds().toFloat().removeFromBottom (hintHeight);
}

Size RackContent::sizeThatFits (std::optional<float> width) const
{
    const auto flow = ChipFlow::measure (stopComponents(), width);
    const auto height = flow.height + hintGap + hintFont().getHeight();
    // Without an offered width the content is as wide as the wider of the flow and the hint text;
    // the height is the flow plus hintGap plus one hint line.
    return { width.value_or (juce::jmax (flow.width, Text::width (hintFont(), hintText()))), height };
}

void RackContent::paint (juce::Graphics& g)
{
    g.setColour (warning ? Theme::ledRed : Theme::inkFaint);
    Text::drawFitted (g, hintText(), hintFont(), hintArea(), juce::Justification::centredLeft, hintMinimumScale);
}

void RackContent::resized()
{
    ChipFlow::place (stopComponents(), getLocalBounds().toFloat(), false);
}

} // namespace n5
