/*
 * Wraps a Panel and ties its collapse to one of MainPageState's shut flags, chosen by the subclass
 * through member-function pointers. A juce::Value bound to the panel's heading carries clicks into
 * the state through valueChanged, and collapse changes from the state are written back only when
 * they differ. configure switches between the desk layout, where the heading is unbound so the
 * panel cannot collapse, and the other layouts. Sizes come from the panel, and child size notices
 * are passed up.
 */
#include "mainpage/PagePanel.h"

namespace n5
{

PagePanel::PagePanel (MainPageState& pageState, const juce::String& label, ShutGetter getter, ShutSetter setter,
                      Panel::ContentBuilder content)
    : state (pageState), isShut (getter), setShut (setter), shut ((pageState.*getter)()), panel (label, std::nullopt, std::nullopt, false, std::move (content))
{
    addAndMakeVisible (panel);
    shut.addListener (this);
    state.addListener (this);
    panel.bindCollapsed (shut);
}

PagePanel::~PagePanel()
{
    state.removeListener (this);
    shut.removeListener (this);
}

void PagePanel::configure (bool deskLayout, bool wrap)
{
    desk = deskLayout;
    wrapChips = wrap;

    // Binding and unbinding happen only on a change of mode, so the heading is never bound twice.
    if (desk && panel.getHeading().isBound())
        panel.unbindCollapsed();
    else if (! desk && ! panel.getHeading().isBound())
        panel.bindCollapsed (shut);

    panel.setFills (chipsWrap());
    // The panel and the subclass body both receive the same wrap choice.
    setContentWraps (chipsWrap());
}

void PagePanel::mainPageStateChanged (const MainPageState::Changes& changes)
{
    if (changes.collapse && (bool) shut.getValue() != (state.*isShut)())
        shut = (state.*isShut)();
}

void PagePanel::valueChanged (juce::Value&)
{
    (state.*setShut) ((bool) shut.getValue());
}

Size PagePanel::sizeThatFits (std::optional<float> width) const
{
    return panel.sizeThatFits (width);
}

void PagePanel::resized()
{
    panel.setBounds (getLocalBounds());
}

void PagePanel::childIdealSizeChanged (juce::Component&)
{
    idealSizeChanged();
}

} // namespace n5
