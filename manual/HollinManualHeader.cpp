/*
 * Draws the manual's header pieces: the wordmark, a glyph button and the search field. The
 * wordmark splits its plate once, at construction, then measures and paints head, accent dash and
 * tail left to right over the caption. In the search field a private editor subclass reports focus
 * changes back to the field, which repaints because its magnifier and outline colours follow the
 * focus. Typing relays out the field so the clear button appears or hides, then reports
 * onQueryChange; showQuery and the clear button set the text without that notification, so the
 * clear button reports the empty query itself.
 */
#include "manual/HollinManualHeader.h"

#include "design/Shapes.h"
#include "design/Typography.h"

namespace n5
{

namespace
{

constexpr float wordmarkSpacing = 3.0f;
constexpr float fieldCorner = 6.0f;
constexpr float fieldLeading = 12.0f, fieldTrailing = 4.0f, fieldSpacing = 10.0f;
constexpr float magnifierSize = 13.0f;
constexpr float clearSize = 30.0f;

const auto captionText = "FIELD MANUAL";

/** An "x" of two strokes in a square of this size, centred in area. */
juce::Path xmark (juce::Rectangle<float> area, float size)
{
    // Both strokes run corner to corner of a size-by-size square centred in the area, whatever the
    // area's shape.
    const auto box = area.withSizeKeepingCentre (size, size);
    juce::Path p;
    p.startNewSubPath (box.getTopLeft());
    p.lineTo (box.getBottomRight());
    p.startNewSubPath (box.getTopRight());
    p.lineTo (box.getBottomLeft());
    return p;
}

/** A magnifier: a ring with a handle towards the bottom right, in a square of this size. */
juce::Path magnifier (juce::Rectangle<float> box)
{
    // The ring is 72% of the box's width; the handle starts on the ring at 45° towards the bottom
    // right (centre plus radius times 0.7071) and runs to the box's corner. A box 11 wide at x
    // gives d = 7.92 and c = x + 6.76, so the handle runs from (x + 6.76, y + 6.76) to (x + 11, y
    // + 11).
    const auto d = box.getWidth() * 0.72f;
    juce::Path p;
    p.addEllipse (box.getX(), box.getY(), d, d);
    const auto c = box.getX() + d / 2.0f + d / 2.0f * 0.7071f;
    p.startNewSubPath (c, box.getY() + (c - box.getX()));
    p.lineTo (box.getRight(), box.getBottom());
    return p;
}

} // namespace

//==============================================================================
HollinManualWordmark::HollinManualWordmark (const juce::String& plateText, const HollinManualInk& inkToUse, bool isNarrow)
    : plate (split (plateText)), ink (inkToUse), narrow (isNarrow)
{
    // The accessible title names the whole wordmark, which reports itself as an image below.
    setTitle (plateText + " field manual");
    // Neither the wordmark nor any child of it takes mouse clicks, so they reach what lies under
    // it.
    setInterceptsMouseClicks (false, false);
}

HollinManualWordmark::Split HollinManualWordmark::split (const juce::String& plate)
{
    // Traced: "N-5" gives {"N", "5"}; "-X-Y-Z" drops the leading dash and gives {"X", "Y-Z"};
    // "AB-" gives {"AB"} with no tail; "ABC" gives {"ABC"}; "--" leaves nothing after trimming and
    // is kept whole.
    const auto rest = plate.trimCharactersAtStart ("-");

    if (rest.isEmpty()) // no pieces at all: the whole plate
        return { plate, std::nullopt };

    const auto dash = rest.indexOfChar ('-');

    if (dash < 0 || dash == rest.length() - 1)
        return { dash < 0 ? rest : rest.substring (0, dash), std::nullopt };

    return { rest.substring (0, dash), rest.substring (dash + 1) };
}

juce::Font HollinManualWordmark::lettersFont()
{
    return Fonts::system (26.0f, FontWeight::bold);
}

juce::Font HollinManualWordmark::captionFont (bool isNarrow)
{
    return isNarrow ? Fonts::mono (8.0f, FontWeight::medium, 1.3f) : Fonts::mono (10.0f, FontWeight::medium, 2.5f);
}

Size HollinManualWordmark::sizeThatFits (std::optional<float>) const
{
    const auto letters = lettersFont();
    // Measured piece by piece as paint draws them, so the ideal width covers the drawn row; both
    // sizes are rounded up to whole points.
    auto w = Text::width (letters, plate.head);

    if (plate.tail.has_value())
        w += Text::width (letters, "-") + Text::width (letters, *plate.tail);

    const auto caption = captionFont (narrow);
    return { std::ceil (juce::jmax (w, Text::width (caption, captionText))), std::ceil (letters.getHeight() + wordmarkSpacing + caption.getHeight()) };
}

void HollinManualWordmark::paint (juce::Graphics& g)
{
    const auto letters = lettersFont();
    auto row = getLocalBounds().toFloat().removeFromTop (letters.getHeight());

    // Each piece is drawn at the row's left edge, then the row loses that piece's width, so the
    // next piece follows it.
    const auto draw = [&] (const juce::String& text, juce::Colour colour) {
        g.setColour (colour);
        Text::draw (g, text, letters, row, juce::Justification::topLeft);
        row.removeFromLeft (Text::width (letters, text));
    };

    draw (plate.head, HollinManualInk::ink);

    if (plate.tail.has_value())
    {
        draw ("-", ink.accent);
        draw (*plate.tail, HollinManualInk::ink);
    }

    g.setColour (ink.accent);
    // The caption starts below the letters' row and the spacing, as sizeThatFits counts it.
    Text::draw (g, captionText, captionFont (narrow), getLocalBounds().toFloat().withTrimmedTop (letters.getHeight() + wordmarkSpacing), juce::Justification::topLeft);
}

std::unique_ptr<juce::AccessibilityHandler> HollinManualWordmark::createAccessibilityHandler()
{
    return std::make_unique<juce::AccessibilityHandler> (*this, juce::AccessibilityRole::image);
}

//==============================================================================
HollinManualGlyphButton::HollinManualGlyphButton (const juce::String& accessibleName, float size, float stroke, bool isOutlined)
    : juce::Button (accessibleName), glyphSize (size), strokeWidth (stroke), outlined (isOutlined)
{
    setTitle (accessibleName);
    setWantsKeyboardFocus (false);
    setMouseClickGrabsKeyboardFocus (false);
}

void HollinManualGlyphButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    const auto bounds = getLocalBounds().toFloat();
    // Pressed shows full ink, hovered a brighter dim, otherwise dim.
    g.setColour (down ? HollinManualInk::ink : highlighted ? HollinManualInk::inkDim.brighter (0.2f)
                                                           : HollinManualInk::inkDim);
    g.strokePath (xmark (bounds, glyphSize), juce::PathStrokeType (strokeWidth, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    if (outlined)
    {
        g.setColour (HollinManualInk::hairline);
        Shapes::strokeInside (g, bounds, fieldCorner, 1.0f);
    }
}

//==============================================================================
class HollinManualSearchField::Editor final : public juce::TextEditor
{
public:
    explicit Editor (HollinManualSearchField& f) : field (f) {}

    // The base class is called first, then the field repaints and hears of the change, since its
    // colours depend on isSearching.
    void focusGained (FocusChangeType cause) override
    {
        juce::TextEditor::focusGained (cause);
        changed();
    }

    void focusLost (FocusChangeType cause) override
    {
        juce::TextEditor::focusLost (cause);
        changed();
    }

private:
    void changed()
    {
        field.repaint();

        if (field.onFocusChange)
            field.onFocusChange();
    }

    HollinManualSearchField& field;
};

HollinManualSearchField::HollinManualSearchField (const HollinManualInk& inkToUse)
    : ink (inkToUse),
      editor (std::make_unique<Editor> (*this)),
      clear ("Clear the search", 8.5f, 1.8f, false)
{
    auto& e = *editor;
    e.setTitle ("Search the field manual");
    e.setMultiLine (false);
    e.setFont (Fonts::mono (13.0f, FontWeight::medium));
    e.setTextToShowWhenEmpty ("SEARCH", HollinManualInk::inkFaint);
    e.setJustification (juce::Justification::centredLeft);
    e.setIndents (0, 0);
    e.setBorder ({});
    e.setEscapeAndReturnKeysConsumed (false); // Escape reaches the pages, which close
    e.setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    e.setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    e.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colours::transparentBlack);
    e.setColour (juce::TextEditor::shadowColourId, juce::Colours::transparentBlack);
    e.setColour (juce::TextEditor::textColourId, HollinManualInk::ink);
    e.setColour (juce::TextEditor::highlightColourId, ink.accent.withAlpha (0.35f));
    e.setColour (juce::TextEditor::highlightedTextColourId, HollinManualInk::ink);
    e.setColour (juce::CaretComponent::caretColourId, ink.accent);

    // The clear button's visibility depends on the text, so the field is laid out again before it
    // repaints and reports the query.
    e.onTextChange = [this] {
        resized();
        repaint();

        if (onQueryChange)
            onQueryChange (editor->getText());
    };

    e.onReturnKey = [this] {
        if (onSubmit)
            onSubmit();
    };

    // showQuery sets the text without a change message, so onTextChange does not run and the empty
    // query is reported here.
    clear.onClick = [this] {
        showQuery ({});

        if (onQueryChange)
            onQueryChange ({});
    };

    addAndMakeVisible (e);
    // Added hidden; resized shows it once there is text.
    addChildComponent (clear);
}

HollinManualSearchField::~HollinManualSearchField() = default;

void HollinManualSearchField::showQuery (const juce::String& query)
{
    // The editor is left alone when it already holds the query; the layout and repaint still run.
    if (editor->getText() != query)
        editor->setText (query, false);

    resized();
    repaint();
}

bool HollinManualSearchField::isSearching() const
{
    // Only the editor itself counts as searching, not any child of it.
    return editor->hasKeyboardFocus (false);
}

void HollinManualSearchField::setNeedleShown (bool shown)
{
    // std::exchange returns the old value, so the field repaints only when the value changes.
    if (std::exchange (needleShown, shown) != shown)
        repaint();
}

juce::TextEditor& HollinManualSearchField::getEditor() noexcept
{
    return *editor;
}

juce::Colour HollinManualSearchField::magnifierColour() const
{
    return isSearching() || needleShown ? ink.accent : HollinManualInk::inkDim;
}

juce::Colour HollinManualSearchField::outlineColour() const
{
    return isSearching() ? ink.accent : HollinManualInk::hairline;
}

void HollinManualSearchField::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    g.setColour (HollinManualInk::well);
    Shapes::fill (g, bounds, fieldCorner);

    // The magnifier's square starts fieldLeading from the left, centred vertically, and is shrunk
    // by 1 on each side: at height 40 the square is at y 13.5, then 11 by 11 at (13, 14.5).
    const auto box = juce::Rectangle<float> (fieldLeading, (bounds.getHeight() - magnifierSize) / 2.0f, magnifierSize, magnifierSize).reduced (1.0f);
    g.setColour (magnifierColour());
    g.strokePath (magnifier (box), juce::PathStrokeType (1.8f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void HollinManualSearchField::paintOverChildren (juce::Graphics& g)
{
    g.setColour (outlineColour());
    Shapes::strokeInside (g, getLocalBounds().toFloat(), fieldCorner, 1.0f);
}

void HollinManualSearchField::resized()
{
    auto area = getLocalBounds().toFloat();
    // Space for the magnifier and its gap on the left, 35 points, and 4 on the right: at width 300
    // the editor spans 35 to 296 without a query; with one, the clear button takes 266 to 296 and
    // a gap of 10 leaves the editor 35 to 256.
    area.removeFromLeft (fieldLeading + magnifierSize + fieldSpacing);
    area.removeFromRight (fieldTrailing);

    // The raw query decides: a query of blanks still shows the clear button.
    const auto hasQuery = editor->getText().isNotEmpty();
    clear.setVisible (hasQuery);

    if (hasQuery)
    {
        clear.setBounds (area.removeFromRight (clearSize).withSizeKeepingCentre (clearSize, clearSize).toNearestInt());
        area.removeFromRight (fieldSpacing);
    }

    editor->setBounds (area.toNearestInt());
}

} // namespace n5
