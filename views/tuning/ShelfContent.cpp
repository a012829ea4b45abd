/*
 * Builds the shelf body: one TuningChip per tuning, the "+ NEW" and "EDIT" tags and a word-wrapped
 * description. setTunings rebuilds the chips only when the ordered list of ids changes, then marks
 * the current chip active, shows or hides the tags and asks for layout again. sizeThatFits and
 * resized both run the chips and a visible "+ NEW" through ChipFlow, with EDIT and then the
 * description stacked below.
 */
#include "views/tuning/ShelfContent.h"

#include "views/tuning/ChipFlow.h"
#include "views/tuning/TextCase.h"

#include "design/Typography.h"

namespace n5
{

ShelfContent::ShelfContent (TuningChipGestures& chipGestures, std::function<void()> onNew, std::function<void()> onEdit)
    : gestures (chipGestures),
      newButton ("+ NEW", false, Theme::brass, std::move (onNew)),
      editButton ("EDIT", false, Theme::brass, std::move (onEdit))
{
    // Both tags start hidden; setTunings sets their visibility from the current tuning.
    addChildComponent (newButton);
    addChildComponent (editButton);
}

void ShelfContent::setTunings (const std::vector<InstrumentTuning>& tunings, const InstrumentTuning& current)
{
    // Compares ids in order; a list of a different length also counts as changed.
    const auto sameList = std::equal (tunings.begin(), tunings.end(), tuningChips.begin(), tuningChips.end(),
                                      [] (const auto& t, const auto& chip) { return t.id() == chip->tuningId(); });

    // A chip that is being tapped or dragged survives a change of the current tuning.
    if (! sameList)
    {
        tuningChips.clear();

        for (const auto& t : tunings)
        {
            auto label = shownName (t);
            tuningChips.push_back (std::make_unique<TuningChip> (label, t.id(), false, gestures));
            addAndMakeVisible (*tuningChips.back());
        }

        // Chips added after the tag would lie in front of it; this brings "+ NEW" back to the
        // front without giving it focus.
        newButton.toFront (false);
    }

    // Indexing by i holds because the chips now match the tunings one to one, either kept because
    // the ids were equal or rebuilt from this list.
    for (std::size_t i = 0; i < tunings.size(); ++i)
        tuningChips[i]->setActive (tunings[i].id() == current.id());

    newButton.setVisible (current.instrument != InstrumentKind::piano);
    editButton.setVisible (current.isCustom);
    vibe = juce::String::fromUTF8 (current.vibe.c_str());

    resized();
    repaint();
    idealSizeChanged();
}

std::vector<TuningChip*> ShelfContent::chips() const
{
    std::vector<TuningChip*> result;
    for (const auto& chip : tuningChips)
        result.push_back (chip.get());
    return result;
}

std::vector<juce::Component*> ShelfContent::flowItems() const
{
    std::vector<juce::Component*> items;
    for (const auto& chip : tuningChips)
        items.push_back (chip.get());
    // "+ NEW" joins the flow only while visible, so a hidden tag takes no space among the chips.
    if (newButton.isVisible())
        items.push_back (const_cast<Tag*> (&newButton));
    return items;
}

juce::Font ShelfContent::vibeFont()
{
    return Fonts::mono (10.0f, FontWeight::medium);
}

juce::TextLayout ShelfContent::vibeLayout (float width) const
{
    juce::AttributedString text;
    text.append (vibe, vibeFont(), Theme::inkFaint);
    text.setWordWrap (juce::AttributedString::byWord);

    juce::TextLayout layout;
    layout.createLayout (text, width);
    return layout;
}

juce::Rectangle<float> ShelfContent::vibeArea() const
{
    const auto width = (float) getWidth();
    // The description sits at the bottom, as tall as its text wrapped at the full width, rounded
    // up to whole points.
    return getLocalBounds().toFloat().removeFromBottom (std::ceil (vibeLayout (width).getHeight()));
}

Size ShelfContent::sizeThatFits (std::optional<float> width) const
{
    const auto flow = ChipFlow::measure (flowItems(), width);
    // With no width offered, the description is measured on one line, as wide as its text.
    const auto vibeWidth = width.value_or (std::ceil (Text::width (vibeFont(), vibe)));
    auto height = flow.height + spacing + std::ceil (vibeLayout (vibeWidth).getHeight());

    if (editButton.isVisible())
        height += TagFace::height + spacing;

    // Without a width, the result is the wider of the chip flow and the description.
    return { width.value_or (juce::jmax (flow.width, vibeWidth)), height };
}

void ShelfContent::paint (juce::Graphics& g)
{
    vibeLayout ((float) getWidth()).draw (g, vibeArea());
}

void ShelfContent::resized()
{
    auto area = getLocalBounds().toFloat();
    const auto items = flowItems();
    const auto flow = ChipFlow::measure (items, area.getWidth());

    // The description is not a child component: paint draws it in vibeArea, so only the chips and
    // EDIT need bounds here, with the chips first and EDIT one spacing below them.
    ChipFlow::place (items, area.removeFromTop (flow.height), false);
    area.removeFromTop (spacing);

    if (editButton.isVisible())
    {
        const auto size = editButton.getIdealSize();
        editButton.setBounds (area.removeFromTop (size.height).withWidth (size.width).toNearestInt());
    }
}

} // namespace n5
