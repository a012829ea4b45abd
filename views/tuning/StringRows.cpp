/*
 * Shows each designer string as a row of painted text and three buttons, and stacks those rows
 * above a "+ STRING" tag. StringRow paints the number, note and frequency at fixed offsets from
 * the left and places remove, raise and lower from the right, and its buttons report the row's own
 * index through the Actions callbacks. StringRows keeps rows by index, adding rows as strings are
 * added and hiding the extra ones, and lays out only the first count of them.
 */
#include "views/tuning/StringRows.h"

#include "design/Typography.h"
#include "services/Text.h"

namespace n5
{

namespace
{
constexpr float rowHeight = 30.0f;
constexpr float stepperWidth = 34.0f;
constexpr float removeSide = 30.0f;
constexpr float disabledOpacity = 0.35f;

juce::Font numberFont() { return Fonts::mono (9.0f, FontWeight::medium, 1.0f); }
juce::Font noteFont() { return Fonts::mono (14.0f, FontWeight::semibold); }
juce::Font frequencyFont() { return Fonts::mono (8.0f, FontWeight::medium); }

PlainButton::Style stepperStyle()
{
    return { Fonts::mono (13.0f, FontWeight::semibold), Theme::inkDim, true, 0.0f, 0.0f, stepperWidth, rowHeight };
}

PlainButton::Style removeStyle()
{
    return { Fonts::mono (12.0f, FontWeight::medium), Theme::inkFaint, false, 0.0f, 0.0f, removeSide, removeSide };
}

} // namespace

//==============================================================================
StringRow::StringRow (std::size_t stringIndex, const Actions& actions)
    : index (stringIndex),
      lower (fromUtf8 ("\xe2\x88\x92"), stepperStyle(), [this, f = actions.lower] { f (index); }),
      raise ("+", stepperStyle(), [this, f = actions.raise] { f (index); }),
      remove (fromUtf8 ("\xe2\x9c\x95"), removeStyle(), [this, f = actions.remove] { f (index); })
{
    // Each button's lambda above keeps its own copy of the callback and reads index when clicked,
    // so each row reports its own string.
    addAndMakeVisible (lower);
    addAndMakeVisible (raise);
    addAndMakeVisible (remove);
}

void StringRow::show (int midiNumber, bool removable)
{
    // Only a change of pitch repaints; the remove button's state is set on every call.
    if (midi != midiNumber)
    {
        midi = midiNumber;
        repaint();
    }

    remove.setEnabled (removable);
    // A disabled remove button is also dimmed to 35% opacity.
    remove.setAlpha (removable ? 1.0f : disabledOpacity);
}

// Strings are numbered from 1 for display: index 0 reads "STR 1".
juce::String StringRow::numberText() const { return "STR " + juce::String ((int) index + 1); }
juce::String StringRow::noteText() const { return juce::String::fromUTF8 (TunedString (midi).label.c_str()); }

juce::Rectangle<float> StringRow::numberArea() const { return getLocalBounds().toFloat().withWidth (numberWidth); }

juce::Rectangle<float> StringRow::noteArea() const
{
    return getLocalBounds().toFloat().withX (numberWidth + spacing).withWidth (noteWidth);
}

juce::Rectangle<float> StringRow::frequencyArea() const
{
    // The frequency starts after the number (44) and the note (52) plus two gaps of 6, so at x =
    // 108.
    const auto left = numberWidth + noteWidth + 2.0f * spacing;
    // Only as wide as the current frequency's text, rounded up.
    return getLocalBounds().toFloat().withX (left).withWidth (std::ceil (Text::width (frequencyFont(), frequency())));
}

Size StringRow::sizeThatFits (std::optional<float> width) const
{
    // Number, note, frequency, the gap (at least 6), the steppers and the padded remove button,
    // 6 apart.
    const auto ideal = numberWidth + noteWidth + Text::width (frequencyFont(), frequencyText (127)) + 6.0f + 2.0f * stepperWidth + spacing + removeLeading + removeSide + 5.0f * spacing;
    // The height is always 30; the width is the offered one when there is one.
    return { width.value_or (std::ceil (ideal)), rowHeight };
}

void StringRow::paint (juce::Graphics& g)
{
    g.setColour (Theme::inkFaint);
    Text::draw (g, numberText(), numberFont(), numberArea(), juce::Justification::centredLeft);

    g.setColour (Theme::brass);
    Text::draw (g, noteText(), noteFont(), noteArea(), juce::Justification::centredLeft);

    g.setColour (Theme::inkFaint);
    Text::draw (g, frequency(), frequencyFont(), frequencyArea(), juce::Justification::centredLeft);
}

void StringRow::resized()
{
    auto area = getLocalBounds().toFloat();
    // Placed from the right edge: remove (30), then a gap of 12 + 6, raise (34), a gap of 6, then
    // lower (34).
    remove.setBounds (area.removeFromRight (removeSide).toNearestInt());
    area.removeFromRight (removeLeading + spacing);
    raise.setBounds (area.removeFromRight (stepperWidth).toNearestInt());
    area.removeFromRight (spacing);
    lower.setBounds (area.removeFromRight (stepperWidth).toNearestInt());
}

//==============================================================================
StringRows::StringRows (StringRow::Actions rowActions, std::function<void()> addString)
    : actions (std::move (rowActions)),
      addButton ("+ STRING", false, Theme::brass, std::move (addString))
{
    addChildComponent (addButton);
}

void StringRows::show (const TuningDesignerSeed& seed)
{
    // A relayout is needed only when the number of rows or the add tag's visibility changes; a
    // change of pitch just repaints the rows.
    const auto countChanged = count != seed.midis.size() || addButton.isVisible() != seed.canAddString();

    // Rows are kept by index and only hidden when strings go: the row whose button removed a
    // string is still running that button's click.
    while (rows.size() < seed.midis.size())
        addChildComponent (*rows.emplace_back (std::make_unique<StringRow> (rows.size(), actions)));

    // Rows past count stay as hidden children and are shown again if strings come back.
    count = seed.midis.size();

    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        rows[i]->setVisible (i < count);
        // Every visible row gets the same removable flag, taken from the seed.
        if (i < count)
            rows[i]->show (seed.midis[i], seed.canRemoveString());
    }

    addButton.setVisible (seed.canAddString());

    if (countChanged)
    {
        resized();
        idealSizeChanged();
    }
}

Size StringRows::sizeThatFits (std::optional<float> width) const
{
    float height = 0.0f;
    // Starting from the tag's width makes the width without an offer cover "+ STRING" even with no
    // rows.
    float widest = addButton.isVisible() ? addButton.getIdealSize().width : 0.0f;

    for (std::size_t i = 0; i < count; ++i)
    {
        const auto size = rows[i]->sizeThatFits (width);
        height += size.height;
        widest = juce::jmax (widest, size.width);
    }

    // Rows plus the tag count as items, and gaps go only between them: 3 rows and the tag give 4
    // items and 3 gaps of 6, so 18. With no items no gap is added, which also keeps the unsigned
    // subtraction from wrapping.
    const auto items = count + (addButton.isVisible() ? 1u : 0u);
    if (addButton.isVisible())
        height += TagFace::height;

    return { width.value_or (widest), height + spacing * (float) (items > 0 ? items - 1 : 0) };
}

void StringRows::resized()
{
    auto area = getLocalBounds().toFloat();

    for (std::size_t i = 0; i < count; ++i)
    {
        // Each visible row takes its ideal height at the current width, which is 30, then one
        // spacing.
        rows[i]->setBounds (area.removeFromTop (rows[i]->getIdealHeight (area.getWidth())).toNearestInt());
        area.removeFromTop (spacing);
    }

    if (addButton.isVisible())
    {
        const auto size = addButton.getIdealSize();
        addButton.setBounds (area.removeFromTop (size.height).withWidth (size.width).toNearestInt());
    }
}

} // namespace n5
