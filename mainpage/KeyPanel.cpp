/*
 * Builds the FIND A KEY panel. KeyPanel keeps the heading's trailing text in step with the root,
 * scale and picked chord. Its Content body holds two chip rows, the twelve roots and the scale
 * types offered for the current instrument. Below them Content paints the notes line, an optional
 * scale description and, on an oud, the oud note. Chip taps first call the owner's onManualChoice
 * and then change the keys in MainPageState. The resulting notification makes Content rebuild the
 * scale chips if the list changed, mark the active chips, lay out, repaint and report a new ideal
 * size. sizeThatFits and paint wrap text with the same helper, so the measured height matches what
 * is drawn.
 */
#include "mainpage/KeyPanel.h"

#include "design/Theme.h"
#include "design/Typography.h"
#include "mainpage/KeyMapText.h"
#include "views/NoteNames.h"

namespace n5
{

namespace
{
// The notes line may shrink to 70% of its size to fit the width.
constexpr float minimumNotesScale = 0.7f;

juce::Font notesFont() { return Fonts::mono (10.0f, FontWeight::medium, 1.0f); }
juce::Font descriptionFont() { return Fonts::mono (9.0f, FontWeight::medium, 0.8f); }
juce::Font oudFont() { return Fonts::mono (8.0f, FontWeight::medium, 1.0f); }

// Greedy word wrap: as many words per line as fit; a word wider than the line gets a line of its own.
juce::StringArray wrapped (const juce::Font& font, const juce::String& text, float width)
{
    juce::StringArray lines;
    juce::String line;

    for (const auto& word : juce::StringArray::fromTokens (text, " ", {}))
    {
        const auto candidate = line.isEmpty() ? word : line + " " + word;

        if (line.isNotEmpty() && Text::width (font, candidate) > width)
        {
            lines.add (line);
            line = word;
        }
        else
        {
            line = candidate;
        }
    }

    if (line.isNotEmpty())
        lines.add (line);

    return lines;
}

float wrappedHeight (const juce::Font& font, const juce::String& text, std::optional<float> width)
{
    // Without a width the text is treated as a single unwrapped line.
    const auto lines = width ? wrapped (font, text, *width).size() : 1;
    // The height is the font height times the line count, rounded up. For example, three lines at
    // 10.5 give ceil(31.5) = 32.
    return std::ceil (font.getHeight() * (float) lines);
}

void drawWrapped (juce::Graphics& g, const juce::Font& font, const juce::String& text, juce::Rectangle<float> area)
{
    for (const auto& line : wrapped (font, text, area.getWidth()))
        Text::draw (g, line, font, area.removeFromTop (font.getHeight()), juce::Justification::centredLeft);
}
} // namespace

//==============================================================================
KeyPanel::KeyPanel (MainPageState& pageState)
    : PagePanel (pageState, "FIND A KEY", &MainPageState::keyShut, &MainPageState::setKeyShut,
                 [this] { return std::make_unique<Content> (*this, state, chipsWrap()); })
{
    // The initial trailing text is set here, and mainPageStateChanged refreshes it afterwards.
    getPanel().setTrailing (keyTrailing (state.keys().root(), state.scale(), state.selectedChord()));
}

void KeyPanel::setContentWraps (bool wraps)
{
    if (auto* content = getPanel().getContentAs<Content>())
        content->setWraps (wraps);
}

void KeyPanel::mainPageStateChanged (const MainPageState::Changes& changes)
{
    PagePanel::mainPageStateChanged (changes);

    // A tuning change alone leaves the root, scale and chord as they were, so the trailing text is
    // not refreshed for it.
    if (changes.key || changes.chord)
        getPanel().setTrailing (keyTrailing (state.keys().root(), state.scale(), state.selectedChord()));
}

//==============================================================================
KeyPanel::Content::Content (KeyPanel& panelOwner, MainPageState& pageState, bool wrapChips)
    : owner (panelOwner), state (pageState), roots (wrapChips), scales (wrapChips)
{
    // Chip i is created for pitch class i. updateActive relies on this to match chips to the root.
    for (int pitchClass = 0; pitchClass < 12; ++pitchClass)
    {
        auto& tag = roots.add (std::make_unique<Tag> (NoteNames::sharp (pitchClass)));
        tag.action = [this, pitchClass] {
            // onManualChoice is called before the key changes, so the owner hears of the manual
            // choice before the resulting state notifications.
            if (owner.onManualChoice)
                owner.onManualChoice();

            state.keys().setRoot (pitchClass);
        };
    }

    addAndMakeVisible (roots);
    addAndMakeVisible (scales);
    rebuildScaleChips();
    updateActive();
    state.addListener (this);
}

KeyPanel::Content::~Content()
{
    state.removeListener (this);
}

void KeyPanel::Content::setWraps (bool shouldWrap)
{
    roots.setWraps (shouldWrap);
    scales.setWraps (shouldWrap);
}

void KeyPanel::Content::rebuildScaleChips()
{
    const auto& choices = scaleChoices (state.keys().tuning().instrument);

    // The lists are compared by address. Moving between instruments that share the ordinary list
    // keeps the existing chips, and only switching to or from the oud rebuilds them.
    if (&choices == shownScales)
        return;

    shownScales = &choices;
    scales.clear();

    for (const auto& type : choices)
    {
        auto& tag = scales.add (std::make_unique<Tag> (fromUtf8 (type.name).toUpperCase()));
        // Each chip captures its scale type by value, so it stays valid however the chip list
        // changes later.
        tag.action = [this, type] {
            if (owner.onManualChoice)
                owner.onManualChoice();

            // A tap on the active scale clears it.
            const auto& current = state.keys().scaleType();
            state.keys().setScaleType (current == type ? std::nullopt : std::optional<ScaleType> (type));
        };
    }
}

void KeyPanel::Content::updateActive()
{
    const auto root = state.keys().root();
    const auto rootChips = roots.chips();

    for (std::size_t i = 0; i < rootChips.size(); ++i)
        static_cast<Tag*> (rootChips[i])->setActive (static_cast<int> (i) == root);

    const auto& current = state.keys().scaleType();
    const auto scaleChips = scales.chips();

    // Scale chips follow the order of *shownScales because they were built from it. The null check
    // covers the case where no list has been recorded.
    for (std::size_t i = 0; i < scaleChips.size() && shownScales != nullptr; ++i)
        static_cast<Tag*> (scaleChips[i])->setActive (current == (*shownScales)[i]);
}

void KeyPanel::Content::mainPageStateChanged (const MainPageState::Changes& changes)
{
    if (! (changes.key || changes.tuning || changes.chord))
        return;

    rebuildScaleChips();
    updateActive();
    // resized repositions the rows, and repaint redraws the text below them, which moves with the
    // scale row's bottom. idealSizeChanged lets the parent lay out again.
    resized();
    repaint();
    idealSizeChanged();
}

juce::String KeyPanel::Content::notesText() const
{
    return notesLine (state.scale(), state.selectedChord());
}

std::optional<juce::String> KeyPanel::Content::descriptionText() const
{
    const auto& type = state.keys().scaleType();

    // The description is hidden while a chord is picked or no scale type is set. Even when it is
    // shown, scaleSays returns nothing for names outside its table.
    if (state.selectedChord() || ! type)
        return std::nullopt;

    return scaleSays (type->name);
}

bool KeyPanel::Content::showsOudNote() const
{
    return state.keys().tuning().instrument == InstrumentKind::oud;
}

Size KeyPanel::Content::sizeThatFits (std::optional<float> width) const
{
    const auto rootSize = roots.sizeThatFits (width);
    const auto scaleSize = scales.sizeThatFits (width);

    // With a free width, the notes line can widen the content. With a given width it is ignored,
    // because paint shrinks it to fit.
    auto contentWidth = juce::jmax (rootSize.width, scaleSize.width, width ? 0.0f : Text::width (notesFont(), notesText()));
    // The fixed part of the height is the root row, spacing, the scale row, spacing, and one notes
    // line rounded up.
    auto height = rootSize.height + spacing + scaleSize.height + spacing + std::ceil (notesFont().getHeight());

    // The lines below wrap within the chips' width.
    const auto lineWidth = width.value_or (contentWidth);

    if (const auto description = descriptionText())
        height += spacing + wrappedHeight (descriptionFont(), *description, lineWidth);

    if (showsOudNote())
        height += spacing + wrappedHeight (oudFont(), oudNote(), lineWidth);

    // The chosen line width is returned, whether it was given or measured.
    return { lineWidth, height };
}

juce::Rectangle<float> KeyPanel::Content::textArea() const
{
    // The text starts one spacing below the scale row's current bottom, so it depends on resized
    // having placed that row.
    return getLocalBounds().toFloat().withTop ((float) scales.getBottom() + spacing);
}

void KeyPanel::Content::resized()
{
    auto area = getLocalBounds().toFloat();
    const auto width = area.getWidth();
    // The root row and then the scale row each take their ideal height for the full width,
    // separated by spacing.
    roots.setBounds (area.removeFromTop (roots.getIdealHeight (width)).toNearestInt());
    area.removeFromTop (spacing);
    scales.setBounds (area.removeFromTop (scales.getIdealHeight (width)).toNearestInt());
}

void KeyPanel::Content::paint (juce::Graphics& g)
{
    auto area = textArea();
    g.setColour (Theme::inkFaint);

    const auto notesHeight = std::ceil (notesFont().getHeight());
    // The notes line uses a strip of the same rounded-up height that sizeThatFits counted.
    Text::drawFitted (g, notesText(), notesFont(), area.removeFromTop (notesHeight), juce::Justification::centredLeft,
                      minimumNotesScale);

    if (const auto description = descriptionText())
    {
        area.removeFromTop (spacing);
        // The description height comes from the same wrappedHeight call as in sizeThatFits,
        // applied to the painted width.
        const auto height = wrappedHeight (descriptionFont(), *description, area.getWidth());
        drawWrapped (g, descriptionFont(), *description, area.removeFromTop (height));
    }

    if (showsOudNote())
    {
        area.removeFromTop (spacing);
        // The oud note takes whatever area remains below the description.
        drawWrapped (g, oudFont(), oudNote(), area);
    }
}

void KeyPanel::Content::childIdealSizeChanged (juce::Component&)
{
    // A row's ideal size changed, so the rows are laid out again, and the text is repainted
    // because its top follows the scale row. The change is then passed up to the parent.
    resized();
    repaint();
    idealSizeChanged();
}

} // namespace n5
