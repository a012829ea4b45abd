#pragma once

#include "views/tuning/TuningPickerView.h"

namespace n5
{

/** The tuning sheet as an overlay: a dimmed backdrop over the whole parent and a centred card
    holding the picker, in medium or large height, with a drag indicator to switch between them.
    Add it to the window's content (or a plug-in editor) at the window's own scale; it keeps to
    the parent's bounds. A new sheet starts afresh: make one for each presentation.
    [message thread]
*/
class TuningSheet final : public juce::Component
{
public:
    /** The card's two heights. */
    enum class Detent
    {
        medium, ///< half the window, at least 420 points
        large   ///< the window less 40 points
    };

    static constexpr float cornerRadius = 10.0f;
    static constexpr float margin = 20.0f; ///< least space around the card
    static constexpr float maxWidth = 640.0f;
    static constexpr float mediumMinimum = 420.0f;

    /** onClose: DONE or Escape closed the sheet. The host removes the sheet; it may delete it
        from inside the callback. */
    TuningSheet (KeySelection& selection, std::function<void()> onClose);
    ~TuningSheet() override;

    /** The card for a window of this size: width min(640, width - 40), centred. */
    static juce::Rectangle<float> cardBounds (juce::Rectangle<float> window, Detent detent);

    void setDetent (Detent newDetent);
    Detent getDetent() const noexcept { return detent; }

    /** Closes the sheet as DONE does. */
    void close();

    TuningPickerView& getPicker() noexcept { return picker; }
    juce::Rectangle<float> getCardBounds() const;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void parentHierarchyChanged() override;
    void parentSizeChanged() override;
    bool keyPressed (const juce::KeyPress& key) override;

private:
    class Grabber;

    void fitToParent();
    void layOutCard (float height);

    std::function<void()> onClose;
    Detent detent = Detent::medium;
    TuningPickerView picker;
    std::unique_ptr<Grabber> grabber;
};

} // namespace n5
