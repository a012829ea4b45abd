/*
 * Builds the chords panel: a PagePanel whose label names the current key, around a Content body
 * that shows one ChordTag per diatonic chord of the current scale, a row of shape Tags when the
 * picked chord has two or more guitar shapes, and a hint line painted at the bottom. Content
 * listens to MainPageState. On a key, tuning or chord change it rebuilds the chord row, or only
 * moves the selection when the scale is unchanged, then rebuilds the shape row, lays out again and
 * reports a new ideal size. Taps go back into the state through tapChord and setShapeIndex.
 * sizeThatFits, resized and paint stack the same parts in the same order: chord row, spacing,
 * shape row, spacing, hint.
 */
#include "mainpage/ChordsPanel.h"

#include "design/Shapes.h"
#include "design/Theme.h"
#include "design/Typography.h"
#include "mainpage/KeyMapText.h"

namespace n5
{

namespace
{
// Gap between shape tags. sizeThatFits uses it when measuring the shape row and resized uses it
// when placing tags, so the measured width matches the layout.
constexpr float shapeSpacing = 6.0f;

juce::Font numeralFont() { return Fonts::mono (9.0f, FontWeight::medium); }
juce::Font chordNameFont() { return Fonts::mono (13.0f, FontWeight::semibold); }
juce::Font hintFont() { return Fonts::mono (8.0f, FontWeight::medium, 1.0f); }

bool hasDiatonicChords (const std::optional<Scale>& scale)
{
    // A scale whose chord list is empty counts the same as having no scale, so the page hides the
    // panel in both cases.
    return scale && ! scale->diatonicChords().empty();
}
} // namespace

//==============================================================================
ChordTag::ChordTag (const juce::String& numeralText, const juce::String& nameText)
    : juce::Button (nameText), numeral (numeralText), name (nameText)
{
    // The tag never takes keyboard focus, so a click on a chord does not pull focus away from
    // where it was.
    setWantsKeyboardFocus (false);
    // The accessible title puts the numeral before the chord name, with one space between them.
    setTitle (numeral + " " + name);
}

void ChordTag::setSelected (bool shouldBeSelected)
{
    // The early return skips a repaint when nothing changes. rebuildChords calls this on every tag
    // after every relevant state change.
    if (selected == shouldBeSelected)
        return;

    selected = shouldBeSelected;
    // The button's toggle state mirrors the selection, but dontSendNotification keeps toggle
    // listeners from firing.
    setToggleState (selected, juce::dontSendNotification);
    repaint();
}

Size ChordTag::sizeThatFits (std::optional<float>) const
{
    // The wider of the two text lines sets the width. For example, if the numeral is 10 wide and
    // the name is 30 wide, the width is 30 + 2 × 6 = 42, which is raised to minWidth 52. The
    // height is fixed at 44.
    const auto textWidth = juce::jmax (Text::width (numeralFont(), numeral), Text::width (chordNameFont(), name));
    return { juce::jmax (minWidth, std::ceil (textWidth + 2.0f * paddingX)), height };
}

void ChordTag::paintButton (juce::Graphics& g, bool, bool)
{
    const auto box = getLocalBounds().toFloat();

    if (selected)
    {
        g.setColour (Theme::brass);
        Shapes::fill (g, box, cornerRadius);
    }

    const auto ink = selected ? Theme::onBrass : Theme::inkDim;
    const auto top = numeralFont(), bottom = chordNameFont();
    // The two-line block is the numeral height, plus lineSpacing, plus the name height. It spans
    // the full width and is centred vertically in the tag.
    auto lines = juce::Rectangle<float> (box.getWidth(), top.getHeight() + lineSpacing + bottom.getHeight()).withCentre (box.getCentre());

    // The numeral is drawn at 70% of the ink's alpha and the name at full ink, so the name reads
    // as the main line.
    g.setColour (ink.withMultipliedAlpha (0.7f));
    Text::draw (g, numeral, top, lines.removeFromTop (top.getHeight()), juce::Justification::centred);
    lines.removeFromTop (lineSpacing);
    g.setColour (ink);
    Text::draw (g, name, bottom, lines, juce::Justification::centred);

    g.setColour (selected ? Theme::brass : Theme::hairline);
    // The outline is drawn last so it sits over the brass fill. It is brass when the tag is
    // selected and hairline otherwise.
    Shapes::strokeInside (g, box, cornerRadius, 1.0f);
}

void ChordTag::clicked()
{
    // action may be empty. Content sets it to tap this chord's degree.
    if (action)
        action();
}

//==============================================================================
ChordsPanel::ChordsPanel (MainPageState& pageState)
    : PagePanel (pageState, "CHORDS IN", &MainPageState::chordsShut, &MainPageState::setChordsShut,
                 [this]() -> std::unique_ptr<juce::Component> { return std::make_unique<Content> (state, chipsWrap()); })
{
    // The label is set here because mainPageStateChanged only refreshes it on later key changes.
    getPanel().setLabel (label());
}

juce::String ChordsPanel::label() const
{
    const auto scale = state.scale();
    // Without a scale, the heading reads just "CHORDS IN".
    return scale ? chordsPanelLabel (*scale) : juce::String ("CHORDS IN");
}

bool ChordsPanel::hasChords() const
{
    return hasDiatonicChords (state.scale());
}

void ChordsPanel::setContentWraps (bool wraps)
{
    // getContentAs returns null when there is no body of type Content, and the call is skipped in
    // that case.
    if (auto* content = getPanel().getContentAs<Content>())
        content->setWraps (wraps);
}

void ChordsPanel::mainPageStateChanged (const MainPageState::Changes& changes)
{
    PagePanel::mainPageStateChanged (changes);

    // Only the key affects the label. Other changes are left to the base class handler called
    // above.
    if (changes.key)
        getPanel().setLabel (label());
}

//==============================================================================
ChordsPanel::Content::Content (MainPageState& pageState, bool wrapChips)
    : state (pageState), chords (wrapChips)
{
    addAndMakeVisible (chords);
    // The tags are built before the listener is added, so the first notification finds them in
    // place. The destructor removes the listener because the state holds a pointer back to this
    // body.
    rebuildChords();
    rebuildShapes();
    state.addListener (this);
}

ChordsPanel::Content::~Content()
{
    state.removeListener (this);
}

void ChordsPanel::Content::setWraps (bool shouldWrap)
{
    chords.setWraps (shouldWrap);
}

void ChordsPanel::Content::rebuildChords()
{
    const auto scale = state.scale();

    // Equal optional scales give the same chord list. The tags are kept, which avoids tearing down
    // and laying out the row when only the picked chord changed.
    if (scale == shownScale)
    {
        // Same chords: only the selection moves.
        const auto tags = chords.chips();
        const auto list = scale ? scale->diatonicChords() : std::vector<DiatonicChord>();

        // Tags are index-aligned with diatonicChords() because the loop below adds them in that
        // order. Bounding by both sizes keeps the index inside each list.
        for (std::size_t i = 0; i < tags.size() && i < list.size(); ++i)
            static_cast<ChordTag*> (tags[i])->setSelected (state.selectedDegree() == list[i].degree);

        return;
    }

    // The new scale is recorded before the early return, so a scale that later goes away is
    // compared correctly next time. Without a scale the row stays empty.
    shownScale = scale;
    chords.clear();

    if (! scale)
        return;

    for (const auto& chord : scale->diatonicChords())
    {
        auto& tag = chords.add (std::make_unique<ChordTag> (fromUtf8 (chord.numeral), fromUtf8 (chord.chord.name())));
        tag.setSelected (state.selectedDegree() == chord.degree);
        // The degree is captured by value so each tag keeps its own degree. The tags live inside
        // the chords row, which Content owns, so the captured this outlives them.
        tag.action = [this, degree = chord.degree] { state.tapChord (degree); };
    }
}

void ChordsPanel::Content::rebuildShapes()
{
    // The shape tags are direct children, so they are detached before their unique_ptrs are
    // destroyed by clear().
    for (auto& tag : shapes)
        removeChildComponent (tag.get());

    shapes.clear();

    const auto offered = n5::shapes (state.selectedChord(), state.keys().tuning());

    // A chord with one shape or none gets no chooser. shapes() returns nothing without a picked
    // chord or off the standard tuning.
    if (offered.size() < 2)
        return;

    // The stored index is clamped to the list. For example, 5 with 3 shapes gives 2, and -1 gives
    // 0.
    const auto active = activeShapeIndex (state.shapeIndex(), offered.size());

    for (std::size_t i = 0; i < offered.size(); ++i)
    {
        // offered is non-empty here, so active holds a value. Exactly one tag is created active.
        auto tag = std::make_unique<Tag> (fromUtf8 (offered[i].label).toUpperCase(), active == i);
        // The loop index is captured by value. A tap stores it as the state's shape index.
        tag->action = [this, i] { state.setShapeIndex (static_cast<int> (i)); };
        addAndMakeVisible (*tag);
        shapes.push_back (std::move (tag));
    }
}

std::vector<Tag*> ChordsPanel::Content::shapeTags() const
{
    // These are non-owning pointers, valid only until the next rebuildShapes.
    std::vector<Tag*> tags;

    for (const auto& tag : shapes)
        tags.push_back (tag.get());

    return tags;
}

std::optional<juce::String> ChordsPanel::Content::hintText() const
{
    // Without a picked chord there is no hint, and both sizing and painting leave out the hint
    // strip.
    if (! state.selectedChord())
        return std::nullopt;

    // One shape is enough to switch to the finger hint, even though the chooser needs two.
    return chordHint (! n5::shapes (state.selectedChord(), state.keys().tuning()).empty());
}

void ChordsPanel::Content::mainPageStateChanged (const MainPageState::Changes& changes)
{
    // Changes other than key, tuning or chord cannot alter the chords, shapes or hint, so they are
    // ignored.
    if (! (changes.key || changes.tuning || changes.chord))
        return;

    rebuildChords();
    rebuildShapes();
    // resized runs explicitly because the children changed even if the bounds did not.
    // idealSizeChanged lets the parent lay out again.
    resized();
    repaint();
    idealSizeChanged();
}

float ChordsPanel::Content::shapeRowHeight() const
{
    return shapes.empty() ? 0.0f : TagFace::height;
}

Size ChordsPanel::Content::sizeThatFits (std::optional<float> width) const
{
    const auto row = chords.sizeThatFits (width);
    auto height = row.height;
    auto contentWidth = row.width;

    if (const auto hint = hintText())
    {
        if (! shapes.empty())
        {
            // Starting at minus one gap gives n tags n − 1 gaps. For example, tags 40 and 50 wide
            // give −6 + 46 + 56 = 96.
            auto shapesWidth = -shapeSpacing;
            for (const auto& tag : shapes)
                shapesWidth += tag->getIdealSize().width + shapeSpacing;

            // Shapes exist only with a picked chord, and a picked chord always yields a hint, so
            // counting the shape row inside the hint branch loses nothing.
            height += spacing + shapeRowHeight();
            contentWidth = juce::jmax (contentWidth, shapesWidth);
        }

        height += spacing + std::ceil (hintFont().getHeight());
        // When a width is given, the hint does not widen the content, because paint fits it into
        // that width. Only a free-width query measures the full hint.
        contentWidth = juce::jmax (contentWidth, width ? 0.0f : Text::width (hintFont(), *hint));
    }

    // A given width is returned unchanged. Otherwise the widest part sets the width.
    return { width.value_or (contentWidth), height };
}

void ChordsPanel::Content::resized()
{
    auto area = getLocalBounds().toFloat();
    // The chord row takes its ideal height for the current width, and everything else stacks below
    // it.
    chords.setBounds (area.removeFromTop (chords.getIdealHeight (area.getWidth())).toNearestInt());

    if (shapes.empty())
        return;

    area.removeFromTop (spacing);
    auto row = area.removeFromTop (shapeRowHeight());

    for (auto& tag : shapes)
    {
        // Shape tags are placed left to right at their ideal widths, with shapeSpacing between
        // them. They do not wrap.
        tag->setBounds (row.removeFromLeft (tag->getIdealSize().width).toNearestInt());
        row.removeFromLeft (shapeSpacing);
    }
}

void ChordsPanel::Content::paint (juce::Graphics& g)
{
    const auto hint = hintText();

    if (! hint)
        return;

    const auto font = hintFont();
    // The hint occupies a bottom strip of ceil(font height), which is the same amount sizeThatFits
    // added for it.
    auto area = getLocalBounds().toFloat().removeFromBottom (std::ceil (font.getHeight()));
    g.setColour (Theme::inkFaint);
    Text::drawFitted (g, *hint, font, area, juce::Justification::centredLeft);
}

void ChordsPanel::Content::childIdealSizeChanged (juce::Component&)
{
    // When the chord row's ideal size changes, the body lays out again and passes the change up to
    // its parent.
    resized();
    idealSizeChanged();
}

} // namespace n5
