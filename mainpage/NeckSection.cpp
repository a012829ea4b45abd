/*
 * Builds the neck part of the map. The heading carries the instrument label, its trailing text
 * and, for a guitar while open, the capo chips. Under it come an optional capo line painted
 * directly, the legend, and the fretboard. State changes reach it through MapSection's listener.
 * Tuning and capo changes update the heading and board, and key, chord or tuning changes recompute
 * the scale and chord shape shown. sizeThatFits and resized follow the same row order; the body's
 * share of the height is scaled by the openness while the section toggles.
 */
#include "mainpage/NeckSection.h"

#include "design/Theme.h"
#include "design/Typography.h"
#include "mainpage/KeyMapText.h"

namespace n5
{

namespace
{
juce::Font capoLineFont() { return Fonts::mono (10.0f, FontWeight::medium, 1.0f); }
constexpr float minimumCapoLineScale = 0.7f;
} // namespace

NeckSection::NeckSection (MainPageState& pageState)
    : MapSection (pageState, &MainPageState::neckShut, &MainPageState::setNeckShut), capo (pageState)
{
    board.setAccent (Theme::brass);
    // A tap is forwarded only when the page has set onPlayNote.
    board.onTapNote = [this] (int midi) {
        if (onPlayNote)
            onPlayNote (midi);
    };

    addAndMakeVisible (capo);
    addAndMakeVisible (board);
    // Heading and board get the tuning before the first layout; refreshMap can run here because
    // the subclass overrides now exist.
    tuningChanged();
    refreshMap();
}

NeckSection::~NeckSection() = default;

void NeckSection::configure (std::optional<float> newFillWidth, float labelInset, bool shouldStretch)
{
    // An unchanged configuration returns without laying out again.
    if (fillWidth == newFillWidth && inset == labelInset && stretch == shouldStretch)
        return;

    fillWidth = newFillWidth;
    inset = labelInset;
    stretch = shouldStretch;
    board.setFillWidth (fillWidth);

    // Without stretch the fill height is cleared so the board falls back to its natural height;
    // with stretch, resized sets it.
    if (! stretch)
        board.setFillHeight (std::nullopt);

    relayout();
}

std::optional<juce::String> NeckSection::capoLine() const
{
    return capoShapeLine (state.keys().tuning(), state.keys().capo(), state.scale());
}

bool NeckSection::showsCapoChips() const
{
    // The capo chips only show for a guitar and only while the section is open.
    return state.keys().tuning().instrument == InstrumentKind::guitar && isOpen();
}

void NeckSection::tuningChanged()
{
    const auto& tuning = state.keys().tuning();
    heading().setLabel (neckHeading (tuning.instrument));
    heading().setTrailing (neckTrailing (tuning));
    board.setTuning (tuning);
    board.setCapo (activeCapo (tuning, state.keys().capo()));
}

void NeckSection::mapChanged()
{
    board.setScale (shownScale());

    const auto offered = shapes (state.selectedChord(), state.keys().tuning());
    const auto active = activeShapeIndex (state.shapeIndex(), offered.size());
    // With no active index the board shows no chord shape.
    board.setChordShape (active ? std::optional<GuitarShape> (offered[*active].shape) : std::nullopt);
}

void NeckSection::liveMidiChanged (std::optional<int> midi)
{
    board.setLiveMidi (midi);
}

void NeckSection::mainPageStateChanged (const MainPageState::Changes& changes)
{
    MapSection::mainPageStateChanged (changes);

    if (changes.tuning || changes.capo)
        tuningChanged();

    // The base refreshes the map only on key, chord or live-map changes; a tuning change alone
    // needs this call, and with a key or chord change the base has already made it.
    if (changes.tuning && ! (changes.key || changes.chord))
        mapChanged(); // the shape belongs to the tuning

    // These changes can alter the capo line, the chips or the legend, and so the section's height.
    if (changes.tuning || changes.capo || changes.key || changes.collapse)
        relayout();
}

//==============================================================================
float NeckSection::bodyHeight (float width) const
{
    auto height = 0.0f;
    // Every row but the fretboard is inset on both sides; the width left is clamped at zero.
    const auto textWidth = juce::jmax (0.0f, width - 2.0f * inset);

    if (capoLine())
        height += std::ceil (capoLineFont().getHeight()) + spacing;

    if (shownScale())
        height += legend().getIdealHeight (textWidth) + spacing;

    return height + board.naturalHeight();
}

Size NeckSection::sizeThatFits (std::optional<float> width) const
{
    // Width falls back from the one offered, to the configured fill width, to the board's column
    // count times its cell width.
    const auto w = width.value_or (fillWidth.value_or (FretboardView::columnCount * board.getMetrics().cellWidth));
    const auto top = instrumentSwitch().getIdealHeight (w) + spacing + headingRowHeight();
    // Only the body scales with openness: a top of 60 and a body of 200 at openness 0.5 give
    // ceil(60 + 0.5 * 207) = 164.
    return { w, std::ceil (top + openness() * (spacing + bodyHeight (w))) };
}

void NeckSection::resized()
{
    // layingOut stays true until resized returns, so child size notices during it are ignored.
    const juce::ScopedValueSetter<bool> busy (layingOut, true);
    auto area = getLocalBounds().toFloat();
    auto text = [this] (juce::Rectangle<float> row) { return row.reduced (inset, 0.0f); };

    instrumentSwitch().setBounds (text (area.removeFromTop (instrumentSwitch().getIdealHeight (area.getWidth()))).toNearestInt());
    area.removeFromTop (spacing);

    auto row = text (area.removeFromTop (headingRowHeight()));
    const auto chips = showsCapoChips();
    capo.setVisible (chips);
    liveButton().setVisible (isOpen());

    if (isOpen())
    {
        const auto liveSize = liveButton().getIdealSize();
        // The LIVE chip sits at the right end at its ideal size, centred vertically in the row.
        liveButton().setBounds (row.removeFromRight (liveSize.width).withSizeKeepingCentre (liveSize.width, liveSize.height).toNearestInt());
        row.removeFromRight (rowSpacing);
    }

    if (chips)
    {
        // The heading keeps its ideal width; the capo chips take what is left and scroll.
        heading().setBounds (row.removeFromLeft (juce::jmin (row.getWidth(), heading().getIdealSize().width)).toNearestInt());
        row.removeFromLeft (rowSpacing);
        // The chips take their ideal height for the width left, centred in the row.
        capo.setBounds (row.withSizeKeepingCentre (row.getWidth(), capo.getIdealHeight (row.getWidth())).toNearestInt());
    }
    else
    {
        heading().setBounds (row.toNearestInt());
    }

    area.removeFromTop (spacing);

    // Cleared first, so paint draws no line while none is shown or the section is fully shut.
    capoLineArea = {};
    if (capoLine() && openness() > 0.0f)
    {
        capoLineArea = text (area.removeFromTop (std::ceil (capoLineFont().getHeight())));
        area.removeFromTop (spacing);
    }

    // The legend is hidden while fully shut but still placed, so the board below keeps its
    // position.
    legend().setVisible (shownScale().has_value() && openness() > 0.0f);
    if (shownScale())
    {
        const auto legendArea = text (area);
        legend().setBounds (legendArea.withHeight (legend().getIdealHeight (legendArea.getWidth())).toNearestInt());
        // The area advances by the legend's rounded integer height, not the float ideal height.
        area.removeFromTop ((float) legend().getHeight() + spacing);
    }

    // Sized from the room given now: the height it was last told to fill may be far more.
    const auto natural = board.naturalHeight();

    if (stretch)
    {
        // With stretch the board fills the room left but never drops below its natural height, so
        // it may run past the section's bottom.
        const auto height = juce::jmax (area.getHeight(), natural);
        board.setFillHeight (height);
        board.setBounds (area.withHeight (height).toNearestInt());
    }
    else
    {
        board.setBounds (area.withHeight (natural).toNearestInt());
    }

    board.setVisible (openness() > 0.0f);
}

void NeckSection::paint (juce::Graphics& g)
{
    // Only the capo line is painted here; the children paint everything else.
    if (const auto line = capoLine(); line && ! capoLineArea.isEmpty())
    {
        g.setColour (Theme::inkFaint);
        Text::drawFitted (g, *line, capoLineFont(), capoLineArea, juce::Justification::centredLeft, minimumCapoLineScale);
    }
}

} // namespace n5
