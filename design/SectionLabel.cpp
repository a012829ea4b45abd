/*
 * Draws and measures a heading row and, once bound to a juce::Value flag, makes the row a toggle.
 * Clicks, the accessibility press action and toggle() all write the flag, and valueChanged
 * repaints and notifies assistive technology whenever anyone writes it. Whether the row is bound
 * decides the chevron, role, hint, row height and width, so binding and unbinding rebuild the
 * accessibility handler and report a new ideal size. The part boxes are worked out from the
 * current size: chevron at the left edge, then the label, then the trailing text pushed right.
 */
#include "design/SectionLabel.h"

#include "design/Theme.h"
#include "design/Typography.h"
#include "services/Change.h"

namespace n5
{

namespace
{

const juce::String collapsedChevron = juce::String::fromUTF8 ("\u25B8");
const juce::String openChevron = juce::String::fromUTF8 ("\u25BE");

class HeadingAccessibility final : public juce::AccessibilityHandler
{
public:
    explicit HeadingAccessibility (SectionLabel& headingToUse)
        : juce::AccessibilityHandler (headingToUse,
                                      headingToUse.accessibilityRole(),
                                      actionsFor (headingToUse)),
          heading (headingToUse)
    {
    }

    juce::String getTitle() const override { return heading.accessibilityTitle(); }
    juce::String getHelp() const override { return heading.accessibilityHint(); }

private:
    // The actions are fixed when the handler is built, so a press action exists only if the row
    // was bound then; bindCollapsed and unbindCollapsed invalidate the handler to rebuild it.
    static juce::AccessibilityActions actionsFor (SectionLabel& heading)
    {
        if (! heading.isBound())
            return {};

        return juce::AccessibilityActions().addAction (juce::AccessibilityActionType::press, [&heading] { heading.toggle(); });
    }

    SectionLabel& heading;
};

} // namespace

SectionLabel::SectionLabel (const juce::String& labelText, std::optional<juce::String> trailingText,
                            std::optional<juce::Value> collapsedFlag)
    : label (labelText), trailing (std::move (trailingText))
{
    // The constructor binds through the same path as a later bindCollapsed call.
    if (collapsedFlag)
        bindCollapsed (*collapsedFlag);
}

SectionLabel::~SectionLabel()
{
    collapsed.removeListener (this);
}

void SectionLabel::setLabel (const juce::String& newLabel)
{
    if (! changeValue (label, newLabel))
        return;

    repaint();
    idealSizeChanged();
}

void SectionLabel::setTrailing (std::optional<juce::String> newTrailing)
{
    if (! changeValue (trailing, std::move (newTrailing)))
        return;

    repaint();
    idealSizeChanged();
}

void SectionLabel::bindCollapsed (const juce::Value& collapsedFlag)
{
    // Detaching before referTo and attaching after keeps the listener on whichever flag is
    // currently bound.
    collapsed.removeListener (this);
    collapsed.referTo (collapsedFlag);
    collapsed.addListener (this);

    // Only the first binding changes role, actions and width (the chevron adds width); a rebind
    // only repaints for the new flag's value.
    if (! bound)
    {
        bound = true;
        invalidateAccessibilityHandler();
        idealSizeChanged();
    }

    repaint();
}

void SectionLabel::unbindCollapsed()
{
    if (! bound)
        return;

    collapsed.removeListener (this);
    // A fresh Value detaches from the caller's flag, so later toggles cannot write to it.
    collapsed = juce::Value();
    bound = false;
    invalidateAccessibilityHandler();
    repaint();
    idealSizeChanged();
}

bool SectionLabel::isCollapsed() const
{
    // An unbound row reports open even if the stale Value held true.
    return bound && (bool) collapsed.getValue();
}

void SectionLabel::toggle()
{
    if (! bound)
        return;

    // The write goes to the shared flag, so every Value referring to it is notified, this row's
    // listener included.
    collapsed.setValue (! isCollapsed());
    repaint();
}

juce::String SectionLabel::chevron() const
{
    if (! bound)
        return {};

    return chevronFor (isCollapsed());
}

const juce::String& SectionLabel::chevronFor (bool collapsed)
{
    return collapsed ? collapsedChevron : openChevron;
}

juce::String SectionLabel::accessibilityTitle() const
{
    auto title = label;

    if (trailing)
        title << ", " << *trailing;

    return title;
}

juce::String SectionLabel::accessibilityHint() const
{
    if (! bound)
        return {};

    return isCollapsed() ? "Expand section" : "Collapse section";
}

juce::AccessibilityRole SectionLabel::accessibilityRole() const
{
    return bound ? juce::AccessibilityRole::button : juce::AccessibilityRole::staticText;
}

juce::Font SectionLabel::chevronFont() { return Fonts::mono (9.0f, FontWeight::medium); }
juce::Font SectionLabel::labelFont() { return Fonts::mono (10.0f, FontWeight::semibold, 2.5f); }
juce::Font SectionLabel::trailingFont() { return Fonts::mono (10.0f, FontWeight::medium, 1.0f); }

float SectionLabel::rowHeight() const
{
    // The row is as tall as its tallest present part; the chevron counts only when bound.
    auto height = juce::jmax (labelFont().getHeight(), trailing ? trailingFont().getHeight() : 0.0f);
    return bound ? juce::jmax (height, chevronFont().getHeight()) : height;
}

Size SectionLabel::sizeThatFits (std::optional<float> width) const
{
    // The ideal width is the label plus spacing and the minimum gap, plus chevron and spacing when
    // bound, plus spacing and trailing text when present; a 60-wide label alone gives 60 + 6 + 6 =
    // 72.
    auto ideal = Text::width (labelFont(), label) + spacing + minimumGap;

    if (bound)
        ideal += Text::width (chevronFont(), chevron()) + spacing;

    if (trailing)
        ideal += spacing + Text::width (trailingFont(), *trailing);

    // An offered width is taken whole; only the ideal width is rounded up.
    return { width.value_or (std::ceil (ideal)), std::ceil (rowHeight()) };
}

juce::Rectangle<float> SectionLabel::chevronBounds() const
{
    if (! bound)
        return {};

    const auto font = chevronFont();
    // Centring at half the chevron's width puts its left edge at x = 0, vertically centred in the
    // row.
    return juce::Rectangle<float> (Text::width (font, chevron()), font.getHeight())
        .withCentre ({ Text::width (font, chevron()) / 2.0f, (float) getHeight() / 2.0f });
}

juce::Rectangle<float> SectionLabel::labelBounds() const
{
    const auto font = labelFont();
    const auto x = bound ? chevronBounds().getRight() + spacing : 0.0f;
    return { x, ((float) getHeight() - font.getHeight()) / 2.0f, Text::width (font, label), font.getHeight() };
}

juce::Rectangle<float> SectionLabel::trailingBounds() const
{
    if (! trailing)
        return {};

    // The trailing text gives way (truncates) before the label and the minimum gap do.
    const auto font = trailingFont();
    // Example: a row 200 wide with the label ending at 80 leaves 200 - (80 + 6 + 6 + 6) = 102; a
    // trailing text 130 wide is cut to 102 and starts at x = 98.
    const auto room = juce::jmax (0.0f, (float) getWidth() - (labelBounds().getRight() + spacing + minimumGap + spacing));
    const auto width = juce::jmin (Text::width (font, *trailing), room);
    return { (float) getWidth() - width, ((float) getHeight() - font.getHeight()) / 2.0f, width, font.getHeight() };
}

void SectionLabel::paint (juce::Graphics& g)
{
    if (bound)
    {
        g.setColour (Theme::inkFaint);
        Text::draw (g, chevron(), chevronFont(), chevronBounds(), juce::Justification::centredLeft);
    }

    g.setColour (Theme::inkDim);
    Text::draw (g, label, labelFont(), labelBounds(), juce::Justification::centredLeft);

    if (trailing)
    {
        const auto area = trailingBounds();
        g.setColour (Theme::inkFaint);
        Text::draw (g, Text::truncated (trailingFont(), *trailing, area.getWidth()), trailingFont(), area, juce::Justification::centredRight);
    }
}

void SectionLabel::mouseUp (const juce::MouseEvent& e)
{
    // mouseWasClicked rejects drags, and the bounds check ignores a release that ends outside the
    // row.
    if (e.mouseWasClicked() && getLocalBounds().contains (e.getPosition()))
        toggle();
}

void SectionLabel::valueChanged (juce::Value&)
{
    repaint();

    // The handler may not exist yet, in which case there is nothing to notify.
    if (auto* handler = getAccessibilityHandler())
        handler->notifyAccessibilityEvent (juce::AccessibilityEvent::valueChanged);
}

std::unique_ptr<juce::AccessibilityHandler> SectionLabel::createAccessibilityHandler()
{
    return std::make_unique<HeadingAccessibility> (*this);
}

} // namespace n5
