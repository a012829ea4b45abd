/*
 * A panel holds a heading and a body built lazily by builder. One reveal animation drives the
 * body's alpha, the height it adds in sizeThatFits and its clip in resized, with idealSizeChanged
 * told after each frame. Opening builds the body before the animation starts, and closing frees it
 * once reveal rests at zero. The collapsed flag is a shared juce::Value whose outside changes
 * animate, while binding or unbinding jumps.
 */
#include "design/Panel.h"

#include "design/Shapes.h"
#include "design/Theme.h"
#include "services/Change.h"

namespace n5
{

Panel::Panel (const juce::String& label, std::optional<juce::String> trailing, std::optional<juce::Value> collapsedFlag,
              bool shouldFill, ContentBuilder contentBuilder)
    : heading (label, std::move (trailing)), fills (shouldFill), builder (std::move (contentBuilder)), reveal (1.0f)
{
    addAndMakeVisible (heading);
    addAndMakeVisible (contentClip);
    // The clip itself takes no clicks, but the body inside it still does.
    contentClip.setInterceptsMouseClicks (false, true);

    reveal.onFrame = [this] {
        // The body is freed only when fully closed and at rest, so reopening partway through a
        // close keeps the existing body.
        if (reveal.value() <= 0.0f && ! reveal.isAnimating())
        {
            contentClip.removeAllChildren();
            content.reset();
        }

        contentClip.setAlpha (reveal.value());
        resized();
        idealSizeChanged();
    };

    if (collapsedFlag)
        bindCollapsed (*collapsedFlag);
    else
        buildContent();
}

Panel::~Panel()
{
    // Stops the shared flag from notifying this panel after it is gone.
    collapsed.removeListener (this);
}

void Panel::setFills (bool shouldFill)
{
    if (changeValue (fills, shouldFill))
        idealSizeChanged();
}

void Panel::bindCollapsed (const juce::Value& collapsedFlag)
{
    collapsed.removeListener (this);
    collapsed.referTo (collapsedFlag);
    collapsed.addListener (this);
    heading.bindCollapsed (collapsedFlag);
    // Binding jumps straight to the flag's state, so a panel bound while collapsed starts closed
    // without animating.
    collapseChanged (false);
}

void Panel::unbindCollapsed()
{
    collapsed.removeListener (this);
    collapsed = juce::Value();
    heading.unbindCollapsed();
    collapseChanged (false);
}

void Panel::rebuildContent()
{
    contentClip.removeAllChildren();
    content.reset();
    buildContent();
    resized();
    idealSizeChanged();
}

void Panel::buildContent()
{
    // The body is built at most once, and only while the panel is open and a builder exists. A
    // null result leaves the panel without a body.
    if (content != nullptr || isCollapsed() || builder == nullptr)
        return;

    content = builder();

    if (content != nullptr)
        contentClip.addAndMakeVisible (*content);
}

void Panel::valueChanged (juce::Value&)
{
    collapseChanged (true);
}

void Panel::collapseChanged (bool animate)
{
    const auto target = isCollapsed() ? 0.0f : 1.0f;

    // Building before animating gives the body its full size from the first frame of the opening.
    if (target > 0.0f)
        buildContent();

    if (animate)
        reveal.animateTo (target);
    else
        reveal.jumpTo (target);
}

Size Panel::contentSize (std::optional<float> innerWidth) const
{
    if (content == nullptr)
        return {};

    if (dynamic_cast<const IdealSize*> (content.get()) != nullptr)
        return IdealSize::of (*content, innerWidth);

    // A body that cannot say takes the whole row at the height it was given.
    return { innerWidth.value_or ((float) content->getWidth()), (float) content->getHeight() };
}

Size Panel::sizeThatFits (std::optional<float> width) const
{
    // The inner width removes the padding on both sides, clamped at zero. No offer stays unbounded
    // for the heading and body.
    const auto inner = width ? std::optional (juce::jmax (0.0f, *width - 2.0f * padding)) : std::nullopt;
    const auto head = heading.sizeThatFits (inner);
    const auto body = contentSize (inner);

    // A filling panel takes exactly the offered width. Otherwise it takes the wider of heading and
    // body plus padding, which can exceed the offer.
    const auto panelWidth = fills && width ? *width : juce::jmax (head.width, body.width) + 2.0f * padding;
    // Spacing and body height scale with reveal, so at 0.5 the panel adds half of spacing plus
    // body. Without a body it adds nothing.
    const auto bodyHeight = content != nullptr ? reveal.value() * (spacing + body.height) : 0.0f;
    return { panelWidth, 2.0f * padding + head.height + bodyHeight };
}

float Panel::widthIn (float columnWidth) const
{
    // A non-filling panel takes the width it wants, capped at the column width.
    return fills ? columnWidth : juce::jmin (columnWidth, sizeThatFits (columnWidth).width);
}

void Panel::paint (juce::Graphics& g)
{
    g.setColour (Theme::panel);
    Shapes::fill (g, getLocalBounds().toFloat(), cornerRadius);
}

void Panel::paintOverChildren (juce::Graphics& g)
{
    g.setColour (Theme::hairline);
    Shapes::strokeInside (g, getLocalBounds().toFloat(), cornerRadius, outlineWidth);
}

void Panel::resized()
{
    auto area = getLocalBounds().toFloat().reduced (padding);
    heading.setBounds (area.removeFromTop (heading.getIdealHeight (area.getWidth())).toNearestInt());

    if (content == nullptr)
    {
        contentClip.setBounds ({});
        return;
    }

    area.removeFromTop (spacing);
    // The clip's height is clamped at zero for when the panel is shorter than its heading and
    // padding.
    contentClip.setBounds (area.withHeight (juce::jmax (0.0f, area.getHeight())).toNearestInt());

    // The body keeps its full size while the panel closes over it; the clip hides the rest.
    const auto body = contentSize (area.getWidth());
    content->setBounds (0, 0, juce::roundToInt (juce::jmin (body.width, area.getWidth())), juce::roundToInt (body.height));
}

void Panel::childIdealSizeChanged (juce::Component&)
{
    // The panel's own ideal size follows its body, so it lays out again and passes the change up.
    resized();
    idealSizeChanged();
}

} // namespace n5
