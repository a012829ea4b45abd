/*
 * Presents the tuning picker as a centred card over a dimmed backdrop, switched between a medium
 * height and a large height. cardBounds derives the card from the window and the detent. setDetent
 * and the grabber's live drags both go through layOutCard, which places the picker and the grabber
 * strip along the card's top. The sheet fills its parent and swallows clicks on the backdrop.
 * Escape and the picker's DONE both close it through close.
 */
#include "views/tuning/TuningSheet.h"

#include "design/Shapes.h"

#include <cmath>

namespace n5
{

namespace
{
constexpr float backdropOpacity = 0.45f;
constexpr float cardShadowOpacity = 0.5f;
constexpr float cardShadowRadius = 24.0f;
constexpr float cardShadowDrop = 8.0f;
constexpr float grabberWidth = 36.0f;
constexpr float grabberHeight = 5.0f;
constexpr float grabberTop = 6.0f;
constexpr float grabberHitHeight = 18.0f;
constexpr float detentSwitchDistance = 40.0f; // a drag shorter than this snaps back
} // namespace

//==============================================================================
// The drag indicator: drag it up for the large card, down for the medium one; a click toggles.
class TuningSheet::Grabber final : public juce::Component
{
public:
    explicit Grabber (TuningSheet& s) : sheet (s)
    {
        setMouseCursor (juce::MouseCursor::UpDownResizeCursor);
        setTitle ("Sheet size");
    }

    void paint (juce::Graphics& g) override
    {
        const auto bar = juce::Rectangle<float> (grabberWidth, grabberHeight)
                             .withCentre ({ getLocalBounds().toFloat().getCentreX(), grabberTop + grabberHeight / 2.0f });
        g.setColour (Theme::inkFaint.withAlpha (0.6f));
        g.fillRoundedRectangle (bar, grabberHeight / 2.0f);
    }

    // The drag is measured from the card's height at the press, not from a detent.
    void mouseDown (const juce::MouseEvent&) override { startHeight = sheet.getCardBounds().getHeight(); }

    void mouseDrag (const juce::MouseEvent& e) override
    {
        const auto window = sheet.getLocalBounds().toFloat();
        const auto low = cardBounds (window, Detent::medium).getHeight();
        const auto high = cardBounds (window, Detent::large).getHeight();
        // The card stays centred, so its top edge moves half as far as its height changes.
        // Doubling the drag keeps that edge under the pointer: 10 points up grows the card by 20.
        // The height is held between the medium and large cards.
        sheet.layOutCard (juce::jlimit (juce::jmin (low, high), juce::jmax (low, high),
                                        startHeight - 2.0f * (float) e.getDistanceFromDragStartY()));
    }

    void mouseUp (const juce::MouseEvent& e) override
    {
        const auto moved = (float) e.getDistanceFromDragStartY();

        // A move under 2 points counts as a click and toggles the detent. A move of 40 or more
        // picks large when upward and medium when downward. Anything in between snaps back to the
        // current detent.
        if (std::abs (moved) < 2.0f)
            sheet.setDetent (sheet.detent == Detent::medium ? Detent::large : Detent::medium);
        else if (moved <= -detentSwitchDistance)
            sheet.setDetent (Detent::large);
        else if (moved >= detentSwitchDistance)
            sheet.setDetent (Detent::medium);
        else
            sheet.setDetent (sheet.detent);
    }

private:
    TuningSheet& sheet;
    float startHeight = 0.0f;
};

//==============================================================================
TuningSheet::TuningSheet (KeySelection& selection, std::function<void()> closeCallback)
    : onClose (std::move (closeCallback)),
      picker (selection, [this] { close(); }),
      grabber (std::make_unique<Grabber> (*this))
{
    setOpaque (false);
    setWantsKeyboardFocus (true);
    setInterceptsMouseClicks (true, true); // the backdrop keeps clicks from the window beneath
    picker.setCornerRadius (cornerRadius);
    addAndMakeVisible (picker);
    addAndMakeVisible (*grabber);
}

TuningSheet::~TuningSheet() = default;

juce::Rectangle<float> TuningSheet::cardBounds (juce::Rectangle<float> window, Detent detent)
{
    // The width is capped by maxWidth and by the margins, and never goes below zero.
    const auto width = juce::jmax (0.0f, juce::jmin (maxWidth, window.getWidth() - 2.0f * margin));
    const auto large = juce::jmax (0.0f, window.getHeight() - 2.0f * margin);

    // A window too short for the medium card's minimum gets the large card's height.
    const auto height = detent == Detent::large ? large : juce::jmin (large, juce::jmax (mediumMinimum, window.getHeight() / 2.0f));
    // Example: a window 600 tall gives a medium card of 300, unless mediumMinimum is larger.
    // Either way, the medium card is at most the large height.
    return juce::Rectangle<float> (width, height).withCentre (window.getCentre());
}

juce::Rectangle<float> TuningSheet::getCardBounds() const
{
    return picker.getBounds().toFloat();
}

void TuningSheet::setDetent (Detent newDetent)
{
    detent = newDetent;
    // Lays out at the detent's own height, replacing any height left over from a drag.
    layOutCard (cardBounds (getLocalBounds().toFloat(), detent).getHeight());
}

void TuningSheet::close()
{
    // A copy: the host may delete this sheet, and the callback with it, while it runs.
    if (auto callback = onClose)
        callback();
}

void TuningSheet::layOutCard (float height)
{
    const auto base = cardBounds (getLocalBounds().toFloat(), detent);
    // The width and centre come from the current detent, and only the height comes from the
    // argument, so drags change the height alone.
    const auto card = base.withSizeKeepingCentre (base.getWidth(), height);
    picker.setBounds (card.toNearestInt());
    // The grabber's hit area is a strip along the card's top, twice the bar's width and taller
    // than the drawn bar.
    grabber->setBounds (card.withHeight (grabberHitHeight).withSizeKeepingCentre (2.0f * grabberWidth, grabberHitHeight).toNearestInt());
    repaint();
}

void TuningSheet::paint (juce::Graphics& g)
{
    // The dimmed backdrop fills the whole sheet. The card's shadow is drawn here, and the picker
    // then paints on top of it.
    g.fillAll (juce::Colours::black.withAlpha (backdropOpacity));
    Shapes::drawShadow (g, Shapes::continuousRect (getCardBounds(), cornerRadius), juce::Colours::black.withAlpha (cardShadowOpacity),
                        cardShadowRadius, { 0.0f, cardShadowDrop });
}

void TuningSheet::resized()
{
    // Any resize re-derives the card from the current detent.
    setDetent (detent);
}

void TuningSheet::fitToParent()
{
    if (auto* parent = getParentComponent())
        setBounds (parent->getLocalBounds());
}

void TuningSheet::parentHierarchyChanged()
{
    // The sheet covers its whole parent. It is re-fitted here and whenever the parent resizes.
    fitToParent();

    // Escape works at once when the window already has the keyboard; the sheet never pulls the
    // focus away from another window or a plug-in's host.
    if (auto* peer = getPeer(); peer != nullptr && peer->isFocused() && isShowing())
        grabKeyboardFocus();
}

void TuningSheet::parentSizeChanged()
{
    fitToParent();
}

bool TuningSheet::keyPressed (const juce::KeyPress& key)
{
    if (key == juce::KeyPress::escapeKey)
    {
        close();
        // Escape is consumed here; other keys are left to other handlers.
        return true;
    }

    return false;
}

} // namespace n5
