/*
 * Builds the alert as one component covering its parent. paint dims the whole area and draws a
 * card whose height is summed from the title, the word-wrapped message laid out at the card's
 * inner width, the gaps and the OK key. resized places the key at the card's bottom using the same
 * getCardBounds, so the drawing and the key agree. The alert refits itself whenever its parent
 * changes or resizes. OK, Return and Escape all go through dismiss() to the host's callback.
 */
#include "app/MicrophoneAlert.h"

#include "design/Shapes.h"
#include "design/Theme.h"
#include "design/Typography.h"

namespace n5
{

namespace
{

constexpr float backdropOpacity = 0.45f;
constexpr float titleGap = 8.0f;
constexpr float keyGap = 18.0f;
constexpr float keyCornerRadius = 6.0f;
constexpr float shadowRadius = 24.0f;
constexpr float shadowDrop = 8.0f;

juce::Font titleFont() { return Fonts::system (13.0f, FontWeight::semibold); }
juce::Font messageFont() { return Fonts::system (11.0f, FontWeight::regular); }
juce::Font keyFont() { return Fonts::system (12.0f, FontWeight::semibold); }

} // namespace

//==============================================================================
class MicrophoneAlert::OkButton final : public juce::Button
{
public:
    OkButton() : juce::Button ("OK")
    {
        setWantsKeyboardFocus (false);
        setMouseClickGrabsKeyboardFocus (false);
    }

private:
    void paintButton (juce::Graphics& g, bool, bool down) override
    {
        const auto bounds = getLocalBounds().toFloat();
        // Pressed darkens the key by 20 %; hovering changes nothing.
        g.setColour (down ? Theme::brass.darker (0.2f) : Theme::brass);
        Shapes::fill (g, bounds, keyCornerRadius);
        g.setColour (Theme::onBrass);
        Text::draw (g, getButtonText(), keyFont(), bounds, juce::Justification::centred);
    }
};

//==============================================================================
MicrophoneAlert::MicrophoneAlert (std::function<void()> dismissed)
    : onDismiss (std::move (dismissed)), ok (std::make_unique<OkButton>())
{
    setOpaque (false);
    setWantsKeyboardFocus (true);
    setInterceptsMouseClicks (true, true); // the backdrop keeps clicks from the window beneath
    // The title and the message double as the accessible title and description for the dialog
    // role.
    setTitle (title());
    setDescription (message());
    addAndMakeVisible (*ok);
    // Capturing this is bounded by ownership: the alert owns the button through ok, so the button
    // cannot outlive it.
    ok->onClick = [this] { dismiss(); };
}

MicrophoneAlert::~MicrophoneAlert() = default;

juce::String MicrophoneAlert::title()
{
    return "Microphone Access Needed";
}

juce::String MicrophoneAlert::message()
{
    return "Connect a microphone or check the system's sound settings so N-5 can hear what you play.";
}

juce::Button& MicrophoneAlert::getOkButton() noexcept
{
    return *ok;
}

juce::TextLayout MicrophoneAlert::layoutMessage (float width) const
{
    juce::AttributedString text;
    text.setJustification (juce::Justification::centredTop);
    text.setWordWrap (juce::AttributedString::byWord);
    text.append (message(), messageFont(), Theme::inkDim);

    juce::TextLayout layout;
    layout.createLayout (text, width);
    return layout;
}

juce::Rectangle<float> MicrophoneAlert::getCardBounds() const
{
    const auto inner = cardWidth - 2.0f * padding;
    // Padding, title, 8, message, 18, key, padding; the message is laid out at 260 wide (300 − 2 ×
    // 20), so a longer message makes the card taller.
    const auto height = padding + titleFont().getHeight() + titleGap + layoutMessage (inner).getHeight() + keyGap + keyHeight + padding;
    // Rounded up to whole points, then centred in the alert, which fitToParent stretches over the
    // whole parent.
    return juce::Rectangle<float> (cardWidth, std::ceil (height)).withCentre (getLocalBounds().toFloat().getCentre());
}

void MicrophoneAlert::dismiss()
{
    // With no callback this does nothing; nothing runs after the call, since the host may delete
    // the alert inside it.
    if (onDismiss)
        onDismiss();
}

void MicrophoneAlert::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::black.withAlpha (backdropOpacity));

    const auto card = getCardBounds();
    const auto shape = Shapes::continuousRect (card, cornerRadius);
    // The shadow goes beneath the card, 8 points down with a 24-point radius.
    Shapes::drawShadow (g, shape, juce::Colours::black.withAlpha (0.5f), shadowRadius, { 0.0f, shadowDrop });

    g.setColour (Theme::panel);
    g.fillPath (shape);
    g.setColour (Theme::hairline);
    Shapes::strokeInside (g, card, cornerRadius, 1.0f);

    auto inner = card.reduced (padding);
    g.setColour (Theme::ink);
    Text::draw (g, title(), titleFont(), inner.removeFromTop (titleFont().getHeight()), juce::Justification::centred);
    inner.removeFromTop (titleGap);

    // Laid out at the same inner width getCardBounds measured with, so the text fills exactly the
    // height reserved for it.
    const auto text = layoutMessage (inner.getWidth());
    text.draw (g, inner.removeFromTop (text.getHeight()));
}

void MicrophoneAlert::resized()
{
    const auto card = getCardBounds().reduced (padding);
    // The key spans the inner width and the last 30 points of the padded card, so it sits just
    // above the bottom padding.
    ok->setBounds (card.withTop (card.getBottom() - keyHeight).toNearestInt());
}

void MicrophoneAlert::parentHierarchyChanged()
{
    // Called both when the alert is added and when the parent resizes, so the backdrop always
    // covers the parent and the card stays centred.
    fitToParent();
}

void MicrophoneAlert::parentSizeChanged()
{
    fitToParent();
}

void MicrophoneAlert::fitToParent()
{
    if (auto* parent = getParentComponent())
        setBounds (parent->getLocalBounds());
}

bool MicrophoneAlert::keyPressed (const juce::KeyPress& key)
{
    // Any other key returns false and passes on to the parent.
    if (key == juce::KeyPress::returnKey || key == juce::KeyPress::escapeKey)
    {
        dismiss();
        return true;
    }

    return false;
}

std::unique_ptr<juce::AccessibilityHandler> MicrophoneAlert::createAccessibilityHandler()
{
    // The dialog role lets assistive tools announce the title and description set in the
    // constructor.
    return std::make_unique<juce::AccessibilityHandler> (*this, juce::AccessibilityRole::dialogWindow);
}

} // namespace n5
