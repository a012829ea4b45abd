#pragma once

#include "chrome/HollinUpdater.h"
#include "services/ScreenWatcher.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <optional>

namespace n5
{

/** The updater's face: while the updater holds a card, a panel over a dimmed window that says
    what it is doing or found, shows the download's progress and offers the keys that answer it.
    When the window's content first comes on screen it starts the process's quiet check. It lies
    above the root view and below the welcome card.
    [message thread]
*/
class HollinUpdateCard final : public juce::Component,
                               private HollinUpdater::Listener
{
public:
    static constexpr int panelWidth = 420;
    static constexpr int panelInset = 18;
    static constexpr int textWidth = panelWidth - 2 * panelInset;
    static constexpr int rowSpacing = 12;
    static constexpr int barHeight = 6;
    static constexpr int keyHeight = 34;
    static constexpr int outerMargin = 20; ///< least room kept around the panel

    /** plate: the product's name as shown ("N-5"); its lower-case form is the quiet check's
        feed key. accent: the progress fill and the lit key. */
    HollinUpdateCard (HollinUpdater& updater, juce::String plate, juce::Colour accent);
    ~HollinUpdateCard() override;

    /** Lays the card over host, sized to it, and watches the host come on screen. */
    void attachTo (juce::Component& host);

    /** The content came on screen: the quiet check (the updater runs it once per process). */
    void contentAppeared();

    // What the card says, for a card and this copy's version and build.
    static juce::String headline (const HollinUpdater::Card& card);
    static std::optional<juce::String> detail (const HollinUpdater::Card& card, const std::string& version, const std::string& build);
    static juce::String percentage (double fraction);
    static float fillWidth (double fraction, float trackWidth);

    // Where the pieces are now, in the card's coordinates (for checks and the gallery).
    juce::Rectangle<int> getPanelBounds() const;
    juce::Rectangle<float> getTrackBounds() const;
    juce::Rectangle<float> getFillBounds() const;
    juce::String getPercentageText() const;
    juce::String getDetailText() const;
    const juce::Viewport& getDetailViewport() const noexcept { return detailView; }
    juce::Array<juce::Button*> getKeys();

    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent&) override;

private:
    class Words;
    class Key;
    class Panel;

    void updaterChanged (HollinUpdater&) override;
    void refresh();

    HollinUpdater& updater;
    juce::String plate;
    juce::Colour accent;

    std::unique_ptr<Panel> panel;
    std::unique_ptr<Words> top, detailWords;
    juce::Viewport detailView;
    std::vector<std::unique_ptr<Key>> keys;
    std::unique_ptr<ScreenWatcher> watcher;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HollinUpdateCard)
};

/** Lays the update card over host (the window's content) with the shared updater and returns
    it; keep it as long as the host. Apply it before the welcome card. */
std::unique_ptr<HollinUpdateCard> hollinUpdates (juce::Component& host, const juce::String& plate, juce::Colour accent);

/** The header's menu for the updater: "Check for Updates…" while updating applies to this copy
    (nothing otherwise); choosing it runs the updater's check for unit. Shown on a right click
    (or the platform's popup gesture) on the component it watches. */
class HollinUpdateCommands final : private juce::MouseListener
{
public:
    HollinUpdateCommands (HollinUpdater& updater, std::string unit);
    ~HollinUpdateCommands() override;

    static constexpr int checkItem = 1;

    /** The menu as it would show now; empty when the updater is unavailable. */
    juce::PopupMenu menu();

    /** Does what choosing the item does. */
    void choose (int item);

    /** Shows the menu on the popup gesture over target (and its children). */
    void watch (juce::Component& target);

private:
    void mouseDown (const juce::MouseEvent& event) override;

    HollinUpdater& updater;
    std::string unit;
    juce::Component::SafePointer<juce::Component> watched;
};

} // namespace n5
