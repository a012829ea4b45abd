#pragma once

#include "design/IdealSize.h"
#include "design/SectionLabel.h"
#include "design/ToggleAnimation.h"

#include <functional>
#include <memory>

namespace n5
{

/** A framed section: a SectionLabel heading over the panel's content, padded 12, on the panel
    fill with a hairline outline and rounded corners. With a collapse flag bound, the heading
    toggles it and the panel opens or closes over 0.18 s; a collapsed panel does not build its
    content at all (the builder runs again when it opens).
*/
class Panel final : public juce::Component,
                    public IdealSize,
                    public LayoutHost,
                    private juce::Value::Listener
{
public:
    static constexpr float padding = 12.0f;
    static constexpr float spacing = 7.0f; ///< between heading and content
    static constexpr float cornerRadius = 10.0f;
    static constexpr float outlineWidth = 1.0f;

    /** Makes the panel's body; called whenever the panel opens (and at once unless collapsed). */
    using ContentBuilder = std::function<std::unique_ptr<juce::Component>()>;

    /** collapsed: the caller's collapse flag, or none (the panel cannot collapse).
        fills: take all the width offered with the content at the top left; otherwise as wide
        as the heading or content. */
    Panel (const juce::String& label, std::optional<juce::String> trailing, std::optional<juce::Value> collapsed,
           bool fills, ContentBuilder content);
    ~Panel() override;

    void setLabel (const juce::String& newLabel) { heading.setLabel (newLabel); }
    void setTrailing (std::optional<juce::String> newTrailing) { heading.setTrailing (std::move (newTrailing)); }
    void setFills (bool shouldFill);

    /** Binds the caller's collapse flag (shared with the heading, which toggles it). The panel
        follows it at once; later changes animate. */
    void bindCollapsed (const juce::Value& collapsedFlag);
    void unbindCollapsed();

    /** The bound flag's value; false without a binding. */
    bool isCollapsed() const { return heading.isCollapsed(); }

    /** The heading row. */
    SectionLabel& getHeading() noexcept { return heading; }

    /** The built body, or nullptr while collapsed. */
    juce::Component* getContent() const noexcept { return content.get(); }

    /** The built body as its own type, or nullptr. */
    template <typename ContentType>
    ContentType* getContentAs() const
    {
        return dynamic_cast<ContentType*> (content.get());
    }

    /** Drops the body and builds it again (when open). */
    void rebuildContent();

    /** How open the panel is: 1 open, 0 collapsed, in between while toggling. */
    float openness() const noexcept { return reveal.value(); }

    /** Offered a width, the heading's gap takes all of it, so the panel is that wide unless its
        content cannot shrink; with nothing offered, the heading's or content's ideal width.
        The height follows the content's height for the inner width. */
    Size sizeThatFits (std::optional<float> width) const override;

    /** The width to give the panel in a column of this width: all of it when it fills, else
        its own size for that offer (never more than the column). */
    float widthIn (float columnWidth) const;

    /** Where the body sits (inside the padding, below the heading). */
    juce::Rectangle<int> contentArea() const { return contentClip.getBounds(); }

    void paint (juce::Graphics& g) override;
    void paintOverChildren (juce::Graphics& g) override;
    void resized() override;
    void childIdealSizeChanged (juce::Component& child) override;

private:
    // Hides the body's overflow while the panel closes, and passes its size changes on.
    struct ContentClip final : juce::Component, LayoutHost
    {
        explicit ContentClip (Panel& p) : panel (p) {}
        void childIdealSizeChanged (juce::Component& child) override { panel.childIdealSizeChanged (child); }
        Panel& panel;
    };

    void valueChanged (juce::Value&) override;
    void collapseChanged (bool animate);
    void buildContent();
    Size contentSize (std::optional<float> innerWidth) const;

    SectionLabel heading;
    bool fills;
    ContentBuilder builder;
    juce::Value collapsed;
    ToggleAnimation reveal;
    ContentClip contentClip { *this };
    std::unique_ptr<juce::Component> content;
};

} // namespace n5
