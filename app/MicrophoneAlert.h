#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace n5
{

/** The alert shown when the microphone could not be opened: a dimmed backdrop over the whole
    parent and a centred card with a title, a message and one "OK" key. OK, Return and Escape
    dismiss it; clicks on the backdrop do nothing. Sizes are window points.
    [message thread]
*/
class MicrophoneAlert final : public juce::Component
{
public:
    static constexpr float cardWidth = 300.0f;
    static constexpr float padding = 20.0f;
    static constexpr float cornerRadius = 10.0f;
    static constexpr float keyHeight = 30.0f;

    /** onDismiss: OK was pressed (or Return, or Escape). The host removes the alert; it may delete
        it from inside the callback. */
    explicit MicrophoneAlert (std::function<void()> onDismiss);
    ~MicrophoneAlert() override;

    static juce::String title();
    static juce::String message();

    /** The card, centred in the alert's bounds. */
    juce::Rectangle<float> getCardBounds() const;

    juce::Button& getOkButton() noexcept;

    /** Presses OK. */
    void dismiss();

    void paint (juce::Graphics& g) override;
    void resized() override;
    void parentHierarchyChanged() override;
    void parentSizeChanged() override;
    bool keyPressed (const juce::KeyPress& key) override;
    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override;

private:
    class OkButton;

    juce::TextLayout layoutMessage (float width) const;
    void fitToParent();

    std::function<void()> onDismiss;
    std::unique_ptr<OkButton> ok;

    JUCE_DECLARE_NON_COPYABLE (MicrophoneAlert)
};

} // namespace n5
