/*
 * Builds the header row and keeps it in step with the key selection and the audio state. The
 * static layout function computes every piece's rectangle from the row width alone, and resized
 * applies it with rounding. The constructor wires each button to the matching Actions entry, shows
 * the current state once, and then listens to the selection and the audio manager. The destructor
 * stops listening in the reverse order. After that first showing, showTuning and showAudio run
 * only when a listener reports a change that touches them.
 */
#include "app/RootHeader.h"

#include "design/Theme.h"
#include "views/tuning/TextCase.h"

namespace n5
{

namespace
{

constexpr auto inputCaption = "IN";
constexpr auto microphoneCaption = "MIC";
// Passed to the input LedButton with its colour; the microphone button is built with its colour
// alone.
constexpr float inputCaptionMinimumScale = 0.7f;

// y is half the room the item leaves in the row: a 20-high item in the 34-point row sits at y = 7.
juce::Rectangle<float> centredInRow (float x, float width, float itemHeight)
{
    return { x, (RootHeader::height - itemHeight) / 2.0f, width, itemHeight };
}

} // namespace

//==============================================================================
// The wordmark's hit area, leading inset included: one accessible button over the mark.
class RootHeader::WordmarkButton final : public juce::Button
{
public:
    WordmarkButton()
        : juce::Button ("Open field manual")
    {
        setTitle ("Open field manual");
        setWantsKeyboardFocus (false);
        setMouseClickGrabsKeyboardFocus (false);
    }

private:
    // Draws nothing: the Wordmark underneath does the drawing, and this button only takes the
    // clicks over it and over the leading inset.
    void paintButton (juce::Graphics&, bool, bool) override {}
};

//==============================================================================
RootHeader::Layout RootHeader::layout (float width, float inset, Size mark, bool withButtons)
{
    const auto group = inset + mark.width;
    const auto buttons = withButtons ? 2.0f * LedButton::size : 0.0f;
    // With buttons the row holds 8 items (wordmark group, gap, previous, label, next, gap, input,
    // microphone), so it has 7 spacings. Without them it holds 6 items and 5 spacings, and the
    // trailing gap ends the row.
    const auto items = withButtons ? 8 : 6;
    const auto fixed = group + 2.0f * RackChevron::width + buttons + spacing * (float) (items - 1);
    const auto free = width - fixed;

    // The label is the least flexible of the three stretchy items, so it takes its equal share of
    // the free space first; the two gaps split what it leaves.
    const auto label = juce::jlimit (0.0f, RackLabel::maxWidth, juce::jmin (free / 3.0f, free - 2.0f * minimumGap));
    const auto gap = juce::jmax (minimumGap, (free - label) / 2.0f);

    Layout l;
    l.wordmarkHit = centredInRow (0.0f, group, mark.height);
    l.wordmark = centredInRow (inset, mark.width, mark.height);

    auto x = group + spacing + gap + spacing;
    l.previous = centredInRow (x, RackChevron::width, RackChevron::height);
    x = l.previous.getRight() + spacing;
    l.rackLabel = centredInRow (x, label, RackLabel::minHeight);
    x = l.rackLabel.getRight() + spacing;
    l.next = centredInRow (x, RackChevron::width, RackChevron::height);
    x = l.next.getRight() + spacing + gap + spacing;

    // Without buttons, input and microphone keep empty rectangles, which resized still applies to
    // the unadded buttons.
    if (withButtons)
    {
        l.input = centredInRow (x, LedButton::size, LedButton::size);
        l.microphone = centredInRow (l.input.getRight() + spacing, LedButton::size, LedButton::size);
    }

    return l;
}

//==============================================================================
RootHeader::RootHeader (AudioManager& audioToShow, KeySelection& selectionToShow, float inset, Actions actionsToUse)
    : audio (audioToShow),
      selection (selectionToShow),
      leadingInset (inset),
      actions (std::move (actionsToUse)),
      wordmarkButton (std::make_unique<WordmarkButton>()),
      input (Theme::brass, inputCaptionMinimumScale),
      microphone (Theme::signal)
{
    // The wordmark lets clicks through and is hidden from accessibility, so the button added after
    // it, and therefore in front, is the only target.
    wordmark.setInterceptsMouseClicks (false, false);
    wordmark.setAccessible (false);
    addAndMakeVisible (wordmark);
    addAndMakeVisible (*wordmarkButton);

    for (auto* b : std::initializer_list<juce::Component*> { &previous, &rackLabel, &next })
        addAndMakeVisible (b);

    // The LED buttons exist and are wired in every build, but they become children only outside
    // the plug-in.
    if (hasButtons())
    {
        addAndMakeVisible (input);
        addAndMakeVisible (microphone);
    }

    microphone.setCaption (microphoneCaption);

    // Each press goes through the actions as they are when pressed.
    wordmarkButton->onClick = [this] { if (actions.openManual) actions.openManual(); };
    // An Actions entry left empty makes its press do nothing. The chevrons pass -1 and 1 to
    // stepRack.
    previous.onClick = [this] { if (actions.stepRack) actions.stepRack (-1); };
    next.onClick = [this] { if (actions.stepRack) actions.stepRack (1); };
    rackLabel.onClick = [this] { if (actions.openTuningSheet) actions.openTuningSheet(); };
    input.onClick = [this] { if (actions.toggleInput) actions.toggleInput(); };
    microphone.onClick = [this] { if (actions.toggleMicrophone) actions.toggleMicrophone(); };

    // Both run before the listeners are added, so the row shows the current state from the start.
    showTuning();
    showAudio();
    selection.addListener (this);
    audio.addListener (this);
}

RootHeader::~RootHeader()
{
    audio.removeListener (this);
    selection.removeListener (this);
}

juce::Button& RootHeader::getWordmarkButton() noexcept
{
    return *wordmarkButton;
}

void RootHeader::resized()
{
    const auto l = layout ((float) getWidth(), leadingInset, wordmark.getIdealSize(), hasButtons());

    wordmarkButton->setBounds (l.wordmarkHit.toNearestInt());
    // The wordmark's size is rounded up so its bounds never clip the mark; its position is rounded
    // to nearest.
    wordmark.setBounds (l.wordmark.withSize (std::ceil (l.wordmark.getWidth()), std::ceil (l.wordmark.getHeight())).toNearestInt());
    previous.setBounds (l.previous.toNearestInt());
    rackLabel.setBounds (l.rackLabel.toNearestInt());
    next.setBounds (l.next.toNearestInt());
    input.setBounds (l.input.toNearestInt());
    microphone.setBounds (l.microphone.toNearestInt());
}

void RootHeader::keySelectionChanged (KeySelection&, const KeySelection::Changes& changes)
{
    if (changes.tuning)
        showTuning();
}

void RootHeader::audioManagerChanged (AudioManager&, AudioManager::Changes changes)
{
    using P = AudioManager::Property;

    // Only these three properties change what the two buttons show; other audio changes are
    // ignored.
    if (changes.contains (P::isRunning) || changes.contains (P::inputs) || changes.contains (P::selectedInputUID))
        showAudio();
}

void RootHeader::showTuning()
{
    rackLabel.setText (shownRackLabel (selection.tuning()));
}

void RootHeader::showAudio()
{
    const auto plugged = audio.pluggedInput();
    // The caption is the plugged input's UTF-8 tag, or "IN" when nothing is plugged. The button is
    // disabled in that case.
    input.setCaption (plugged.has_value() ? juce::String::fromUTF8 (plugged->tag.c_str()) : juce::String (inputCaption));
    input.setEnabled (plugged.has_value());
    input.setLit (audio.isUsingPlugged());
    // The title names what a press does: while the plugged input is in use, a press switches to
    // the phone mic.
    input.setTitle (audio.isUsingPlugged() ? "Listen through the phone mic" : "Listen through the plugged-in input");

    // Lit while listening; the title again names the press's effect.
    microphone.setLit (audio.isRunning());
    microphone.setTitle (audio.isRunning() ? "Mute microphone" : "Start microphone");
}

} // namespace n5
