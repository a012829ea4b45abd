#pragma once

#include "design/CountingText.h"
#include "design/IdealSize.h"
#include "design/ToggleAnimation.h"
#include "mainpage/MainPageState.h"
#include "mainpage/ToggleChip.h"
#include "mainpage/TunerReadout.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace n5
{

/** The tuner card at the top of the main page: a header row (TUNER and the DETECT switch), the
    15-segment meter, and the LCD with the note, its flat and sharp marks, one button per string
    of the tuning (each plays its reference tone) and the status line. Collapsed, it shows only
    the header row with the note and a compact status.

    It owns no audio state: the page hands it each new reading, and a reading repaints only what
    it changes on screen: the meter segments that change colour, the note, the flat and sharp
    marks, the status line, the string buttons that light or go out (collapsed, the header); a
    reading that shows the same as the last repaints nothing. The string buttons are rebuilt only
    when the tuning changes. A new note name rolls in over 0.15 s. [message thread]
*/
class TunerFace final : public juce::Component,
                        public IdealSize,
                        private MainPageState::Listener
{
public:
    /** Sizes of the card, normal and compact (split pane, desk layout or collapsed). */
    static constexpr float headerSpacing = 7.0f; ///< between the header row and the meter
    static constexpr float shutHeaderMinHeight = 22.0f;
    static constexpr float deskInnerMaxWidth = 620.0f; ///< the desk card's meter and LCD stop growing here
    static constexpr float cornerRadius = 10.0f;
    static constexpr float lcdCornerRadius = 6.0f;
    static constexpr float segmentGap = 4.0f;
    static constexpr float meterTopPadding = 4.0f;
    static constexpr float clusterSpacing = 14.0f;
    static constexpr float statusBottomPadding = 6.0f;
    static constexpr float stringButtonGap = 2.0f;

    explicit TunerFace (MainPageState& state);
    ~TunerFace() override;

    /** The desk layout's card: meter and LCD at most 620 wide, centred; the header spans the card. */
    void setDeskStyle (bool desk);

    /** The audio state to show; repaints only what the change touches. */
    void setReadings (const TunerReadings& newReadings);
    const TunerReadings& getReadings() const noexcept { return readings; }

    /** DETECT was pressed. */
    std::function<void()> onDetect;
    /** A string button was pressed: play this MIDI note. */
    std::function<void (int midi)> onPlayString;

    //==============================================================================
    /** Compact sizes: a split pane, the desk layout or a collapsed card. */
    bool isCompact() const;
    /** Inner padding of the card: 12 when collapsed, split or desk, else 16. */
    float facePadding() const;

    /** Where the parts sit now, in the card's coordinates. */
    juce::Rectangle<float> headerBounds() const noexcept { return header; }
    juce::Rectangle<float> meterBounds() const noexcept { return meter; }
    juce::Rectangle<float> lcdBounds() const noexcept { return lcd; }
    juce::Rectangle<float> segmentBounds (int index) const;
    juce::Rectangle<float> noteNameBounds() const;
    juce::Rectangle<float> flatBounds() const;
    juce::Rectangle<float> sharpBounds() const;
    juce::Rectangle<float> statusBounds() const;
    /** The collapsed header's status line: right of the note, left of DETECT. */
    juce::Rectangle<float> shutStatusBounds() const;

    /** The string buttons, left column (top to bottom) then right column. */
    std::vector<juce::Button*> stringButtons() const;
    ToggleChip& detectButton() noexcept { return detect; }

    /** The header row as assistive technology meets it: one button, titled with the row's texts,
        whose press collapses or expands the tuner ("Expand tuner" / "Collapse tuner"). */
    std::unique_ptr<juce::AccessibilityHandler> headerAccessibility();

    /** The card's height for a width (its open share follows the collapse animation). */
    Size sizeThatFits (std::optional<float> width) const override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseUp (const juce::MouseEvent& e) override;

private:
    class StringButton;
    class HeaderElement;

    void mainPageStateChanged (const MainPageState::Changes& changes) override;
    void repaintChanges (const TunerReadings& old);
    juce::Rectangle<float> nameBounds (const std::optional<DetectedNote>& note) const;
    juce::Rectangle<float> markBounds (const juce::String& mark, const std::optional<DetectedNote>& note, bool flat) const;
    juce::Rectangle<float> noteRegion (const std::optional<DetectedNote>& note) const;
    juce::Rectangle<float> shutRow() const;
    float shutNoteWidth() const;
    void rebuildStrings();
    void updateDetect();
    float openHeight (float width) const;
    float shutHeight() const;
    float headerHeight (bool shut) const;
    float lcdHeight() const;
    juce::Rectangle<float> innerArea() const;

    void paintHeader (juce::Graphics& g) const;
    void paintMeter (juce::Graphics& g) const;
    void paintLcd (juce::Graphics& g) const;
    void paintStatus (juce::Graphics& g, juce::Rectangle<float> area, const juce::Font& font, juce::Colour idle,
                      bool compact) const;

    MainPageState& state;
    TunerReadings readings;
    bool deskStyle = false;
    ToggleAnimation openness;
    CountingText lcdName, shutLabel; // the note as the LCD and the collapsed header show it
    ToggleChip detect;
    std::vector<std::unique_ptr<StringButton>> leftStrings, rightStrings;
    std::vector<TunedString> shownStrings;
    std::unique_ptr<HeaderElement> headerElement;

    juce::Rectangle<float> header, meter, lcd, leftColumn, rightColumn, cluster;

    // Readings repaint many times a second; these shapes change only with the layout.
    juce::Path cardOutline, cardBorder, lcdOutline, lcdBorder;
    std::array<juce::Path, meterSegments> segmentShapes;
};

} // namespace n5
