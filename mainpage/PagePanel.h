#pragma once

#include "design/IdealSize.h"
#include "design/Panel.h"
#include "mainpage/MainPageState.h"

namespace n5
{

/** A Panel of the key map (FIND A KEY, CHORDS IN) bound to one of the page's collapse flags. In
    the desk layout it cannot collapse and its chip rows wrap; elsewhere its heading collapses it
    and the layout says whether the rows wrap. [message thread]
*/
class PagePanel : public juce::Component,
                  public IdealSize,
                  public LayoutHost,
                  protected MainPageState::Listener,
                  private juce::Value::Listener
{
public:
    ~PagePanel() override;

    /** desk: the desk layout's panel (cannot collapse, chips wrap, full width); wrapChips: the
        stacked layout's wide column asks the chips to wrap and the panel to fill. */
    void configure (bool desk, bool wrapChips);

    Panel& getPanel() noexcept { return panel; }

    /** The panel's size, and its width in a column. */
    Size sizeThatFits (std::optional<float> width) const override;
    float widthIn (float columnWidth) const { return panel.widthIn (columnWidth); }

    void resized() override;
    void childIdealSizeChanged (juce::Component& child) override;

protected:
    using ShutGetter = bool (MainPageState::*)() const;
    using ShutSetter = void (MainPageState::*) (bool);

    PagePanel (MainPageState& state, const juce::String& label, ShutGetter isShut, ShutSetter setShut,
               Panel::ContentBuilder content);

    /** The chip rows wrap (desk, or asked to). */
    bool chipsWrap() const noexcept { return desk || wrapChips; }

    /** Tells the built body whether its chip rows wrap. */
    virtual void setContentWraps (bool wraps) = 0;

    void mainPageStateChanged (const MainPageState::Changes& changes) override;

    MainPageState& state;

private:
    void valueChanged (juce::Value& value) override;

    ShutGetter isShut;
    ShutSetter setShut;
    juce::Value shut;
    bool desk = false, wrapChips = false;
    Panel panel;
};

} // namespace n5
