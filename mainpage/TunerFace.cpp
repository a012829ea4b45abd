/*
 * Draws and lays out the tuner card: a header row, a segmented meter, and an LCD holding the note
 * name, flat and sharp marks, string buttons and a status line; collapsed, only the header shows.
 * setReadings stores each reading, sets the rolling texts lcdName and shutLabel, and hands the
 * previous reading to repaintChanges, which repaints only the rectangles whose picture differs.
 * resized computes the header, meter, lcd and cluster rectangles and caches the paths that paint
 * fills. The geometry helpers read those rectangles, so they reflect the last resized call. The
 * collapsed flag lives in MainPageState; the face listens for changes, animates openness, and on
 * each frame lays itself out again and reports a new ideal size.
 */
#include "mainpage/TunerFace.h"

#include "design/SectionLabel.h"
#include "design/Shapes.h"
#include "design/Typography.h"

namespace n5
{

namespace
{
// Normal and compact sizes.
struct FaceSizes
{
    float segmentWidth, centreHeight, segmentHeight;
    float stackSpacing, lcdContentHeight, lcdPadding;
    float columnWidth, stringWidth, stringPoints;
    float notePoints, noteMinWidth;
};

// Values follow the field order above. Compact trims the spacing, LCD height, padding, columns and
// note size, but keeps the same meter segments; a split pane replaces the segment sizes with the
// constants below.
constexpr FaceSizes normalSizes { 9.0f, 28.0f, 18.0f, 16.0f, 84.0f, 18.0f, 62.0f, 46.0f, 12.0f, 64.0f, 120.0f };
constexpr FaceSizes compactSizes { 9.0f, 28.0f, 18.0f, 11.0f, 64.0f, 11.0f, 56.0f, 42.0f, 11.0f, 46.0f, 86.25f };

// segmentBounds and the meter height test isSplit before isCompact, so in a split pane these win
// over either FaceSizes set.
constexpr float splitSegmentWidth = 7.0f, splitCentreHeight = 23.0f, splitSegmentHeight = 15.0f;
constexpr float markPoints = 17.0f; // the flat and sharp marks
// The smallest share of its size a text may shrink to: string labels shrink to at least this
// before being truncated, and the collapsed status passes it to fitRuns.
constexpr float minimumTextScale = 0.7f;

juce::Font noteFont (float points) { return Fonts::mono (points, FontWeight::bold); }
// The octave scales with the name; for example, 64-point names get octaves of about 17.9 points.
juce::Font octaveFont (float notePoints) { return Fonts::mono (notePoints * 0.28f, FontWeight::semibold); }
juce::Font markFont() { return Fonts::mono (markPoints, FontWeight::bold); }
juce::Font shutNoteFont() { return Fonts::mono (15.0f, FontWeight::bold); }
juce::Font shutStatusFont() { return Fonts::mono (11.0f, FontWeight::medium, 1.0f); }
juce::Font lcdStatusFont() { return Fonts::mono (10.0f, FontWeight::medium, 1.5f); }

const juce::String flatMark = juce::String::fromUTF8 ("♭");
const juce::String sharpMark = juce::String::fromUTF8 ("♯");
const juce::String noNote = juce::String::fromUTF8 ("–");

juce::Rectangle<float> textBox (const juce::String& text, const juce::Font& font, juce::Rectangle<float> area,
                                juce::Justification justification)
{
    // Sizes a box to the text's measured width and the font's height, then positions it inside
    // area by the justification; for example, centred text 40 wide in a 100-wide area starts 30
    // in.
    return justification.appliedToRectangle (juce::Rectangle<float> (Text::width (font, text), font.getHeight()), area);
}

// Text with a zero-offset shadow of its own glyphs under it.
void drawGlowingText (juce::Graphics& g, const juce::String& text, const juce::Font& font, juce::Rectangle<float> area,
                      juce::Justification justification, juce::Colour colour, juce::Colour glow, float radius)
{
    const auto box = textBox (text, font, area, justification);
    juce::GlyphArrangement glyphs;
    // The baseline sits one ascent below the box top, so the glyph tops line up with the box that
    // textBox placed.
    glyphs.addLineOfText (font, text, box.getX(), box.getY() + font.getAscent());

    // A transparent glow skips building the outline path altogether, which is how callers switch
    // the glow off.
    if (! glow.isTransparent())
    {
        juce::Path outline;
        glyphs.createPath (outline);
        Shapes::drawGlow (g, outline, glow, radius);
    }

    // The glyphs are drawn after the glow so they sit on top of it.
    g.setColour (colour);
    glyphs.draw (g);
}

// Each layer of a rolling text, moved down by its share of the line and faded by its opacity.
void drawRollingText (juce::Graphics& g, const CountingText& text, const juce::Font& font, juce::Rectangle<float> area,
                      juce::Justification justification, juce::Colour colour, juce::Colour glow, float radius)
{
    // A layer's drop is a fraction of the font height: a drop of 0.5 draws that layer half a line
    // lower. Layers with zero alpha are skipped, and each layer's alpha scales both the text and
    // the glow.
    for (const auto& layer : text.layers())
        if (layer.alpha > 0.0f)
            drawGlowingText (g, layer.text, font, area.translated (0.0f, layer.drop * font.getHeight()), justification,
                             colour.withMultipliedAlpha (layer.alpha), glow.withMultipliedAlpha (layer.alpha), radius);
}

constexpr float borderWidth = 1.0f;
constexpr float nameGlowRadius = 8.0f, segmentGlowRadius = 4.0f;

// How far a glow of this radius reaches past its shape: JUCE's shadow image reaches one pixel
// past the blur radius; one more covers rounding to whole pixels.
float glowReach (float radius) { return radius + 2.0f; }

juce::String nameOf (const std::optional<DetectedNote>& note)
{
    // No note shows the dash, so the LCD never goes blank and a change to or from silence still
    // counts as a new name.
    return note ? juce::String::fromUTF8 (note->name.c_str()) : noNote;
}
} // namespace

//==============================================================================
/** One string of the tuning on the LCD: its label, lit while that note sounds; plays its tone. */
class TunerFace::StringButton final : public juce::Button
{
public:
    // The button keeps its own copy of the tuned string. The face reference stays valid because
    // the face owns the button through its string lists.
    StringButton (TunerFace& faceToUse, const TunedString& stringToPlay)
        : juce::Button (juce::String::fromUTF8 (stringToPlay.label.c_str())), face (faceToUse), string (stringToPlay)
    {
        setWantsKeyboardFocus (false);
        setTitle ("Play " + getButtonText() + " reference tone");
    }

    void paintButton (juce::Graphics& g, bool, bool) override
    {
        // Sizes follow the face's compact state at paint time, so a layout change needs only a
        // repaint, not a new button.
        const auto& sizes = face.isCompact() ? compactSizes : normalSizes;
        const auto active = isActiveString (string, face.readings.note);
        const auto tint = tunerTint (face.readings.note);
        // The active string is bold and drawn in the tuner tint with a glow; the others are dim
        // green with no glow. The font shrinks to at most 0.7 of its size to fit the width, and
        // any text still too wide is truncated.
        const auto font = Text::shrunkToFit (Fonts::mono (sizes.stringPoints, active ? FontWeight::bold : FontWeight::semibold),
                                             getButtonText(), (float) getWidth(), minimumTextScale);
        const auto shown = Text::truncated (font, getButtonText(), (float) getWidth());

        drawGlowingText (g, shown, font, getLocalBounds().toFloat(), juce::Justification::centred,
                         active ? tint : Theme::lcdGreen.withAlpha (0.38f),
                         active ? tint.withAlpha (0.7f) : juce::Colours::transparentBlack, 4.0f);
    }

    void clicked() override
    {
        // With no handler set, a click does nothing.
        if (face.onPlayString)
            face.onPlayString (string.midi);
    }

    const TunedString& tunedString() const noexcept { return string; }

private:
    TunerFace& face;
    TunedString string;
};

//==============================================================================
/** The header row as assistive technology sees it: one button that collapses or expands the
    tuner, titled with the row's texts. It paints nothing and leaves clicks to the face. */
class TunerFace::HeaderElement final : public juce::Component
{
public:
    explicit HeaderElement (TunerFace& faceToUse) : face (faceToUse)
    {
        // Clicks pass through this element to the face, whose mouseUp does the toggling for mouse
        // users.
        setInterceptsMouseClicks (false, false);
    }

    class Handler final : public juce::AccessibilityHandler
    {
    public:
        // The press action flips the collapsed flag in the state, just as a header click does. The
        // face's state listener then starts the animation.
        explicit Handler (HeaderElement& element)
            : juce::AccessibilityHandler (element, juce::AccessibilityRole::button,
                                          juce::AccessibilityActions().addAction (juce::AccessibilityActionType::press,
                                                                                  [&face = element.face] { face.state.setTunerShut (! face.state.tunerShut()); })),
              face (element.face)
        {
        }

        juce::String getTitle() const override
        {
            // Open, the title is just the label. Collapsed, it adds the note label when there is a
            // note, then the status text, all joined with ", ".
            juce::StringArray texts { "TUNER" };

            if (face.state.tunerShut())
            {
                if (face.readings.note)
                    texts.add (noteLabel (*face.readings.note));

                texts.add (joinedText (statusRuns (face.readings, Theme::inkFaint)));
            }

            return texts.joinIntoString (", ");
        }

        // The help text names the action a press would take, which is the opposite of the current
        // state.
        juce::String getHelp() const override { return face.state.tunerShut() ? "Expand tuner" : "Collapse tuner"; }

    private:
        TunerFace& face;
    };

private:
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override { return std::make_unique<Handler> (*this); }

    TunerFace& face;
};

std::unique_ptr<juce::AccessibilityHandler> TunerFace::headerAccessibility()
{
    // Each call makes a new handler for the existing header element, and the caller owns it. The
    // element is created in the constructor, so it exists for the face's whole life.
    return std::make_unique<HeaderElement::Handler> (*headerElement);
}

//==============================================================================
TunerFace::TunerFace (MainPageState& pageState)
    : state (pageState), openness (pageState.tunerShut() ? 0.0f : 1.0f), lcdName (noNote), detect ("DETECT", ToggleChip::smallSwitch())
{
    // openness starts at its end value for the current collapsed state, so building the card plays
    // no animation.
    setTitle ("Tuner");
    detect.action = [this] {
        if (onDetect)
            onDetect();
    };
    addAndMakeVisible (detect);

    // Every animation frame lays the card out again and reports a new ideal size, because
    // sizeThatFits blends the shut and open heights by openness.
    openness.onFrame = [this] {
        resized();
        repaint();
        idealSizeChanged();
    };
    // A name roll repaints only the current note's region, not the whole card.
    lcdName.onFrame = [this] { repaint (noteRegion (readings.note).getSmallestIntegerContainer()); };
    // The collapsed label is drawn only in the shut header, so its frames repaint nothing while
    // the card is open.
    shutLabel.onFrame = [this] {
        if (state.tunerShut())
            repaint (header.getSmallestIntegerContainer());
    };

    headerElement = std::make_unique<HeaderElement> (*this);
    // Inserted at index 0, it sits behind every other child, including DETECT and the string
    // buttons.
    addAndMakeVisible (*headerElement, 0);

    state.addListener (this);
    // The strings are built here so the buttons exist before the first resized call places them.
    rebuildStrings();
}

TunerFace::~TunerFace()
{
    // Pairs with the addListener call in the constructor.
    state.removeListener (this);
}

void TunerFace::setDeskStyle (bool desk)
{
    // Setting the same value does nothing. A change relays out the card, because innerArea caps
    // the meter and LCD width only in desk style.
    if (deskStyle == desk)
        return;

    deskStyle = desk;
    resized();
    repaint();
}

void TunerFace::setReadings (const TunerReadings& newReadings)
{
    // An identical reading causes no work at all: no roll, no repaint and no DETECT update.
    if (newReadings == readings)
        return;

    // The old reading is kept so repaintChanges can compare before and after.
    const auto old = std::exchange (readings, newReadings);
    updateDetect();

    // The big name rolls on every change of name, to and from the dash too; the collapsed label
    // (name and octave) only while it shows, and between two notes, since without a note it is
    // not there at all.
    const auto& note = readings.note;
    lcdName.set (nameOf (note));

    // While the card is open, or a note appears or disappears, shutLabel jumps instead of rolling,
    // so expanding the card shows the current label without replaying a roll.
    if (note && old.note && state.tunerShut())
        shutLabel.set (noteLabel (*note));
    else
        shutLabel.jumpTo (note ? noteLabel (*note) : juce::String());

    // This runs after readings has been replaced, because repaintChanges reads the new reading
    // from the member.
    repaintChanges (old);
}

void TunerFace::repaintChanges (const TunerReadings& old)
{
    // Readings arrive many times a second and mostly change a digit or nothing at all: only the
    // parts whose picture changes are repainted, each with the reach of its glow.
    const auto dirty = [this] (juce::Rectangle<float> area) { repaint (area.getSmallestIntegerContainer()); };
    const auto& was = old.note;
    const auto& now = readings.note;

    if (state.tunerShut())
    {
        const auto label = [] (const auto& note) { return note ? noteLabel (*note) : juce::String(); };

        // The shut header is repainted as a whole when its label, tint or status runs differ.
        if (label (was) != label (now) || tunerTint (was) != tunerTint (now) || statusRuns (old, Theme::inkFaint) != statusRuns (readings, Theme::inkFaint))
            dirty (header);
    }

    // A fully closed card paints no meter or LCD, so nothing below the header needs repainting.
    if (openness.value() <= 0.0f)
        return;

    const auto litWas = meterLitIndex (was), litNow = meterLitIndex (now);

    for (int i = 0; i < meterSegments; ++i)
        if (segmentColor (i, litWas, meterCentre, was) != segmentColor (i, litNow, meterCentre, now) || segmentGlow (i, litWas, meterCentre, was) != segmentGlow (i, litNow, meterCentre, now))
            dirty (segmentBounds (i).expanded (glowReach (segmentGlowRadius)));

    const auto octave = [] (const auto& note) { return note ? std::optional<int> (note->octave) : std::nullopt; };

    if (nameOf (was) != nameOf (now) || octave (was) != octave (now) || tunerTint (was) != tunerTint (now))
    {
        // Both regions are repainted: the old one clears the outgoing name, and the new one may be
        // wider.
        dirty (noteRegion (was));
        dirty (noteRegion (now));
    }

    // Measuring a name costs more than the rest of a reading: only a new name can move the marks.
    const auto markMoved = nameOf (was) != nameOf (now) && nameBounds (was) != nameBounds (now);

    if (markMoved || flatLit (was) != flatLit (now))
    {
        // The old and new positions are both repainted, each one pixel wider, so a mark that moves
        // leaves no trace behind.
        dirty (markBounds (flatMark, was, true).expanded (1.0f));
        dirty (markBounds (flatMark, now, true).expanded (1.0f));
    }

    if (markMoved || sharpLit (was) != sharpLit (now))
    {
        dirty (markBounds (sharpMark, was, false).expanded (1.0f));
        dirty (markBounds (sharpMark, now, false).expanded (1.0f));
    }

    const auto lcdIdle = Theme::lcdGreen.withAlpha (0.7f);

    // The LCD status is compared with its own idle colour, so a change that only shows in the
    // header's colours does not repaint it.
    if (statusRuns (old, lcdIdle) != statusRuns (readings, lcdIdle))
        dirty (statusBounds().expanded (1.0f));

    const auto tintChanged = tunerTint (was) != tunerTint (now);

    // Unlit buttons paint in a fixed green, so a tint change repaints only the lit one. A button
    // that lights up or goes out is always repainted.
    for (auto* button : stringButtons())
    {
        // stringButtons holds only the StringButtons from the two lists, so the downcast matches.
        const auto string = static_cast<StringButton*> (button)->tunedString();
        const auto activeWas = isActiveString (string, was), activeNow = isActiveString (string, now);

        if (activeWas != activeNow || (activeNow && tintChanged))
            button->repaint();
    }
}

void TunerFace::updateDetect()
{
    // The DETECT chip mirrors the reading's keyDetectOn flag; pressing it only calls onDetect.
    detect.setActive (readings.keyDetectOn);
}

void TunerFace::mainPageStateChanged (const MainPageState::Changes& changes)
{
    if (changes.tuning)
        rebuildStrings();

    // The animation restarts only when its target changes, so repeated collapse notices do not
    // reset it partway through.
    if (changes.collapse && openness.target() != (state.tunerShut() ? 0.0f : 1.0f))
        openness.animateTo (state.tunerShut() ? 0.0f : 1.0f);

    // Heights depend on the collapsed state, the pane size and the number of strings, so any of
    // these changes relays out the card and reports a new ideal size.
    if (changes.collapse || changes.paneSize || changes.tuning)
    {
        resized();
        repaint();
        idealSizeChanged();
    }
}

void TunerFace::rebuildStrings()
{
    const auto& strings = state.keys().tuning().strings;

    // With the same tuning, the buttons are kept as long as they exist, or as long as there are no
    // strings to show.
    if (strings == shownStrings && (! leftStrings.empty() || strings.empty()))
        return;

    shownStrings = strings;
    // Clearing destroys the old buttons, and JUCE removes a destroyed component from its parent.
    leftStrings.clear();
    rightStrings.clear();

    // stringColumns assigns each string index to the left or right column; within a column,
    // placeColumn stacks buttons top to bottom in list order.
    const auto columns = stringColumns (static_cast<int> (strings.size()));

    for (const auto index : columns.left)
        leftStrings.push_back (std::make_unique<StringButton> (*this, strings[static_cast<std::size_t> (index)]));

    for (const auto index : columns.right)
        rightStrings.push_back (std::make_unique<StringButton> (*this, strings[static_cast<std::size_t> (index)]));

    // The new buttons are added last, so they sit above the header element in z-order.
    for (auto* list : { &leftStrings, &rightStrings })
        for (auto& button : *list)
            addAndMakeVisible (*button);
}

std::vector<juce::Button*> TunerFace::stringButtons() const
{
    std::vector<juce::Button*> buttons;

    for (const auto* list : { &leftStrings, &rightStrings })
        for (const auto& button : *list)
            buttons.push_back (button.get());

    return buttons;
}

//==============================================================================
bool TunerFace::isCompact() const
{
    // Compact when the page is split or the desk is active; the collapsed state is not part of
    // this test.
    return state.isSplit() || state.deskActive();
}

float TunerFace::facePadding() const
{
    // The collapsed card also uses the tighter 12 padding, whatever the layout.
    return state.tunerShut() || isCompact() ? 12.0f : 16.0f;
}

float TunerFace::headerHeight (bool shut) const
{
    // The row is tall enough for the chevron, the label and the DETECT switch. Shut, it must also
    // fit the 22 minimum and the note and status fonts. The result is rounded up to whole pixels.
    auto height = juce::jmax (SectionLabel::chevronFont().getHeight(), SectionLabel::labelFont().getHeight(),
                              ToggleChip::smallSwitch().height);

    if (shut)
        height = juce::jmax (height, shutHeaderMinHeight, shutNoteFont().getHeight(), shutStatusFont().getHeight());

    return std::ceil (height);
}

float TunerFace::lcdHeight() const
{
    const auto& sizes = isCompact() ? compactSizes : normalSizes;
    return sizes.lcdContentHeight + 2.0f * sizes.lcdPadding;
}

float TunerFace::openHeight (float) const
{
    const auto& sizes = isCompact() ? compactSizes : normalSizes;
    const auto padding = isCompact() ? 12.0f : 16.0f;
    const auto meterHeight = meterTopPadding + (state.isSplit() ? splitCentreHeight : sizes.centreHeight);
    // For example, normal size, not split: 2·16 + header + 7 + (4 + 28) + 16 + (84 + 2·18) =
    // header + 207.
    return 2.0f * padding + headerHeight (false) + headerSpacing + meterHeight + sizes.stackSpacing + lcdHeight();
}

float TunerFace::shutHeight() const
{
    // The collapsed card is its header plus 12 of padding above and below.
    return 2.0f * 12.0f + headerHeight (true);
}

Size TunerFace::sizeThatFits (std::optional<float> width) const
{
    // With no width given, the card is as wide as a full desk card: 620 plus padding on both
    // sides, so 652 at padding 16.
    const auto w = width.value_or (deskInnerMaxWidth + 2.0f * facePadding());
    const auto open = openness.value();
    // The height blends from shut to open by openness: halfway open is the shut height plus half
    // the difference, rounded up.
    return { w, std::ceil (shutHeight() + open * (openHeight (w) - shutHeight())) };
}

juce::Rectangle<float> TunerFace::innerArea() const
{
    // The area below the header row. It starts the same way as in resized, so the two agree on
    // where the header ends.
    auto area = getLocalBounds().toFloat().reduced (facePadding());
    area.removeFromTop (headerHeight (state.tunerShut()) + headerSpacing);

    // Desk style caps the width at 620 and centres it. For example, an 800-wide area moves its
    // left edge in by 90, with its top unchanged.
    if (deskStyle && area.getWidth() > deskInnerMaxWidth)
        area = area.withSizeKeepingCentre (deskInnerMaxWidth, area.getHeight()).withY (area.getY());

    return area;
}

void TunerFace::resized()
{
    const auto& sizes = isCompact() ? compactSizes : normalSizes;
    auto area = getLocalBounds().toFloat().reduced (facePadding());
    // The header height switches at once on collapse, while the parts below slide out as openness
    // animates.
    header = area.removeFromTop (headerHeight (state.tunerShut()));
    headerElement->setBounds (header.getSmallestIntegerContainer());

    const auto detectSize = detect.getIdealSize();
    // DETECT sits flush with the header's right edge and is centred vertically in the row.
    detect.setBounds (juce::Rectangle<float> (detectSize.width, detectSize.height)
                          .withCentre ({ header.getRight() - detectSize.width / 2.0f, header.getCentreY() })
                          .toNearestInt());

    // The open parts keep their full size while the card closes; the card's clip hides the rest.
    auto inner = innerArea();
    // For example, 32 high in normal or compact size (4 padding plus the 28 centre segment), or 27
    // in a split pane.
    meter = inner.removeFromTop (meterTopPadding + (state.isSplit() ? splitCentreHeight : sizes.centreHeight));
    inner.removeFromTop (sizes.stackSpacing);
    lcd = inner.removeFromTop (lcdHeight());

    // The band loses the LCD padding top and bottom. Each side gives up a column for strings only
    // when there are strings, and what is left becomes the cluster where the name and marks
    // centre.
    auto band = lcd.reduced (0.0f, sizes.lcdPadding);
    const auto hasStrings = ! shownStrings.empty();
    leftColumn = hasStrings ? band.removeFromLeft (sizes.columnWidth) : juce::Rectangle<float>();
    rightColumn = hasStrings ? band.removeFromRight (sizes.columnWidth) : juce::Rectangle<float>();
    cluster = band;

    const auto placeColumn = [&] (auto& buttons, juce::Rectangle<float> column) {
        const auto count = static_cast<float> (buttons.size());
        // Buttons share the column height minus the gaps between them: 84 high with 3 buttons
        // gives (84 - 2·2) / 3 ≈ 26.7 each. An empty column gets height 0.
        const auto height = count > 0 ? (column.getHeight() - stringButtonGap * (count - 1.0f)) / count : 0.0f;
        auto y = column.getY();

        for (auto& button : buttons)
        {
            button->setBounds (juce::Rectangle<float> (sizes.stringWidth, height)
                                   .withCentre ({ column.getCentreX(), y + height / 2.0f })
                                   .toNearestInt());
            y += height + stringButtonGap;
        }
    };

    placeColumn (leftStrings, leftColumn);
    placeColumn (rightStrings, rightColumn);

    // Buttons stay visible for any open share and are hidden only once the card is fully shut, so
    // they cannot be clicked or reached through the clip.
    const auto open = openness.value() > 0.0f;
    for (auto* button : stringButtons())
        button->setVisible (open);

    const auto card = getLocalBounds().toFloat();
    // The paths are cached here because paint runs on every reading but these shapes change only
    // with the layout.
    cardOutline = Shapes::continuousRect (card, cornerRadius);
    cardBorder = Shapes::insideBorder (card, cornerRadius, borderWidth);
    lcdOutline = Shapes::continuousRect (lcd, lcdCornerRadius);
    lcdBorder = Shapes::insideBorder (lcd, lcdCornerRadius, borderWidth);

    // These must follow the meter assignment above, since segmentBounds measures from meter.
    for (int i = 0; i < meterSegments; ++i)
        segmentShapes[static_cast<std::size_t> (i)] = Shapes::continuousRect (segmentBounds (i), 2.0f);
}

juce::Rectangle<float> TunerFace::segmentBounds (int index) const
{
    const auto split = state.isSplit();
    const auto& sizes = isCompact() ? compactSizes : normalSizes;
    const auto width = split ? splitSegmentWidth : sizes.segmentWidth;
    const auto centreHeight = split ? splitCentreHeight : sizes.centreHeight;
    // Only the centre segment uses the taller height; all segments are centred on the row's middle
    // line.
    const auto height = index == meterCentre ? centreHeight : (split ? splitSegmentHeight : sizes.segmentHeight);

    const auto total = meterSegments * width + (meterSegments - 1) * segmentGap;
    const auto row = meter.withTrimmedTop (meterTopPadding);
    // The row of segments is centred in the meter, and each index moves one width plus one gap,
    // for example 13 with width 9 and gap 4.
    const auto x = row.getCentreX() - total / 2.0f + static_cast<float> (index) * (width + segmentGap);
    return { x, row.getCentreY() - height / 2.0f, width, height };
}

juce::Rectangle<float> TunerFace::nameBounds (const std::optional<DetectedNote>& note) const
{
    const auto& sizes = isCompact() ? compactSizes : normalSizes;
    const auto font = noteFont (sizes.notePoints);
    // The box is at least noteMinWidth wide and centred on the cluster, so it moves only when a
    // name outgrows that width.
    const auto width = juce::jmax (sizes.noteMinWidth, Text::width (font, nameOf (note)));
    return juce::Rectangle<float> (width, font.getHeight()).withCentre (cluster.getCentre());
}

juce::Rectangle<float> TunerFace::markBounds (const juce::String& mark, const std::optional<DetectedNote>& note, bool flat) const
{
    const auto font = markFont();
    const auto name = nameBounds (note);
    const auto width = Text::width (font, mark);
    // The flat mark sits clusterSpacing to the left of the name box and the sharp mark the same
    // distance to the right; both are centred on the cluster vertically.
    const auto x = flat ? name.getX() - clusterSpacing - width : name.getRight() + clusterSpacing;
    return { x, cluster.getCentreY() - font.getHeight() / 2.0f, width, font.getHeight() };
}

juce::Rectangle<float> TunerFace::noteRegion (const std::optional<DetectedNote>& note) const
{
    // The name with its glow and the octave beside it, over the LCD's height: a new name rolls
    // in from below.
    const auto name = nameBounds (note).expanded (glowReach (nameGlowRadius), 0.0f);
    // The region spans the full LCD height because rolling layers drop below the name's own box.
    return name.withY (lcd.getY()).withHeight (lcd.getHeight());
}

juce::Rectangle<float> TunerFace::noteNameBounds() const { return nameBounds (readings.note); }
juce::Rectangle<float> TunerFace::flatBounds() const { return markBounds (flatMark, readings.note, true); }
juce::Rectangle<float> TunerFace::sharpBounds() const { return markBounds (sharpMark, readings.note, false); }

juce::Rectangle<float> TunerFace::statusBounds() const
{
    const auto height = lcdStatusFont().getHeight();
    // The status spans the LCD's width and sits 6 above the LCD's bottom edge.
    return { lcd.getX(), lcd.getBottom() - statusBottomPadding - height, lcd.getWidth(), height };
}

//==============================================================================
void TunerFace::paint (juce::Graphics& g)
{
    g.saveState();
    // Clipping to the rounded card hides corners and, while the card closes, the open parts that
    // still have their full size below the shrinking edge.
    g.reduceClipRegion (cardOutline);
    g.setColour (Theme::panel);
    g.fillPath (cardOutline);

    paintHeader (g);

    if (openness.value() > 0.0f)
    {
        paintMeter (g);
        paintLcd (g);
    }

    g.restoreState();
    // The border is stroked after the clip is restored, so its full width shows at the edge.
    g.setColour (Theme::hairline);
    g.strokePath (cardBorder, juce::PathStrokeType (borderWidth));
}

juce::Rectangle<float> TunerFace::shutRow() const
{
    // What the collapsed header leaves between the TUNER label and DETECT.
    const auto chevronWidth = Text::width (SectionLabel::chevronFont(), SectionLabel::chevronFor (true));
    const auto labelWidth = Text::width (SectionLabel::labelFont(), "TUNER");
    // The row begins past the chevron, spacing, label and minimum gap, and stops one spacing short
    // of DETECT.
    return header.withTrimmedLeft (chevronWidth + SectionLabel::spacing + labelWidth + SectionLabel::minimumGap)
        .withTrimmedRight ((float) detect.getWidth() + SectionLabel::spacing);
}

float TunerFace::shutNoteWidth() const
{
    const auto& note = readings.note;
    // The note's width includes the gap before the status; with no note, the width is 0 and the
    // status may use the whole row.
    return note ? Text::width (shutNoteFont(), noteLabel (*note)) + SectionLabel::spacing : 0.0f;
}

juce::Rectangle<float> TunerFace::shutStatusBounds() const
{
    // Right-aligned beside DETECT: the note stays whole, the status gives way first.
    auto row = shutRow();
    auto natural = 0.0f;

    for (const auto& run : statusRuns (readings, Theme::inkFaint))
        natural += Text::width (shutStatusFont(), run.text);

    // The status keeps its natural width but gives up whatever the note needs: a 200-wide row with
    // a 60-wide note and a 180-wide status leaves the status 140.
    return row.removeFromRight (juce::jlimit (0.0f, juce::jmax (0.0f, row.getWidth() - shutNoteWidth()), natural));
}

void TunerFace::paintHeader (juce::Graphics& g) const
{
    const auto shut = state.tunerShut();
    auto row = header;

    const auto& chevron = SectionLabel::chevronFor (shut);
    const auto chevronFont = SectionLabel::chevronFont();
    g.setColour (Theme::inkFaint);
    // The chevron, a spacing, and then the label are laid out from the left edge of the row.
    Text::draw (g, chevron, chevronFont, row.removeFromLeft (Text::width (chevronFont, chevron)), juce::Justification::centredLeft);
    row.removeFromLeft (SectionLabel::spacing);

    const auto labelFont = SectionLabel::labelFont();
    g.setColour (Theme::inkDim);
    Text::draw (g, "TUNER", labelFont, row.removeFromLeft (Text::width (labelFont, "TUNER")), juce::Justification::centredLeft);

    // The open header shows only the chevron and label; the note and status appear only when
    // collapsed.
    if (! shut)
        return;

    const auto status = shutStatusBounds();
    paintStatus (g, status, shutStatusFont(), Theme::inkFaint, true);

    if (const auto& note = readings.note)
    {
        const auto tint = tunerTint (note);
        const auto noteArea = shutRow().withRight (status.getX() - SectionLabel::spacing);
        // The note's box ends one spacing before the status and is exactly as wide as the label
        // text, so it is right-aligned against the status.
        drawRollingText (g, shutLabel, shutNoteFont(), noteArea.withLeft (noteArea.getRight() - (shutNoteWidth() - SectionLabel::spacing)),
                         juce::Justification::centredRight, tint, tint.withAlpha (0.6f), 5.0f);
    }
}

void TunerFace::paintStatus (juce::Graphics& g, juce::Rectangle<float> area, const juce::Font& statusFont,
                             juce::Colour idle, bool compact) const
{
    // The collapsed header's status sits right of the note and may shrink; the LCD's is centred.
    // Either is cut with "…" rather than drawn past its box.
    const auto justification = compact ? juce::Justification::centredRight : juce::Justification::centred;
    // Only the collapsed status may shrink, down to 0.7; the LCD status keeps its size and relies
    // on being cut short.
    const auto fitted = fitRuns (statusRuns (readings, idle), statusFont, area.getWidth(), compact ? minimumTextScale : 1.0f);
    auto box = textBox (joinedText (fitted.runs), fitted.font, area, justification);

    // Runs are drawn left to right in the fitted box, each in its own colour, and each takes its
    // measured width.
    for (const auto& run : fitted.runs)
    {
        g.setColour (run.colour);
        Text::draw (g, run.text, fitted.font, box.removeFromLeft (Text::width (fitted.font, run.text)), juce::Justification::centredLeft);
    }
}

void TunerFace::paintMeter (juce::Graphics& g) const
{
    const auto lit = meterLitIndex (readings.note);

    for (int i = 0; i < meterSegments; ++i)
    {
        const auto& segment = segmentShapes[static_cast<std::size_t> (i)];
        const auto glow = segmentGlow (i, lit, meterCentre, readings.note);

        // The glow is drawn before the fill so the segment covers its own halo.
        if (! glow.isTransparent())
            Shapes::drawGlow (g, segment, glow, 4.0f);

        g.setColour (segmentColor (i, lit, meterCentre, readings.note));
        g.fillPath (segment);
    }
}

void TunerFace::paintLcd (juce::Graphics& g) const
{
    const auto& sizes = isCompact() ? compactSizes : normalSizes;
    const auto& note = readings.note;
    const auto tint = tunerTint (note);

    g.setColour (Theme::lcdBg);
    g.fillPath (lcdOutline);
    g.setColour (Theme::lcdBorder);
    g.strokePath (lcdBorder, juce::PathStrokeType (borderWidth));

    g.saveState();
    // The clip keeps the marks, the rolling name and its glow inside the LCD's rounded shape.
    g.reduceClipRegion (lcdOutline);

    // Unlit marks stay faintly visible at 0.2 alpha instead of vanishing.
    g.setColour (Theme::lcdGreen.withAlpha (flatLit (note) ? 1.0f : 0.2f));
    Text::draw (g, flatMark, markFont(), flatBounds(), juce::Justification::centred);
    g.setColour (Theme::lcdGreen.withAlpha (sharpLit (note) ? 1.0f : 0.2f));
    Text::draw (g, sharpMark, markFont(), sharpBounds(), juce::Justification::centred);

    const auto nameArea = noteNameBounds();
    drawRollingText (g, lcdName, noteFont (sizes.notePoints), nameArea, juce::Justification::centred, tint,
                     tint.withAlpha (0.6f), 8.0f);

    if (note)
    {
        // The octave sits low and right of the name, in proportion to the name's size.
        const auto font = octaveFont (sizes.notePoints);
        // For example, at 64 points the octave centres about 46 to the right of the name's centre
        // and 16 below it, in a 200-wide box.
        const auto centre = nameArea.getCentre().translated (sizes.notePoints * 0.72f, sizes.notePoints * 0.25f);
        g.setColour (Theme::lcdGreen.withAlpha (0.7f));
        Text::draw (g, juce::String (note->octave), font, juce::Rectangle<float> (200.0f, font.getHeight()).withCentre (centre),
                    juce::Justification::centred);
    }

    paintStatus (g, statusBounds(), lcdStatusFont(), Theme::lcdGreen.withAlpha (0.7f), false);
    g.restoreState();
}

void TunerFace::mouseUp (const juce::MouseEvent& e)
{
    // Only a click inside the header with no drag toggles the card; HeaderElement lets these
    // clicks through to the face.
    if (header.contains (e.position) && ! e.mouseWasDraggedSinceMouseDown())
        state.setTunerShut (! state.tunerShut());
}

} // namespace n5
