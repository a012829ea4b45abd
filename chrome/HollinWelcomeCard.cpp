/*
 * Builds and runs the first-run welcome card: a dimmer across the whole host with a centred,
 * rounded panel holding scrolling words and two keys. layoutWords stacks the card's texts and
 * rules into positioned pieces, which resized() recomputes for the current width before sizing the
 * panel. Each time the host's content comes on screen, contentAppeared schedules show() after a
 * delay unless the door is already open. Either key dismisses the card; dismiss may ask for the
 * microphone before finish() stores the door flag and posts the notifications. The up and closed
 * flags stop show and dismiss from running twice.
 */
#include "chrome/HollinWelcomeCard.h"

#include "audio/MicrophoneAccess.h"
#include "chrome/HollinCardInk.h"
#include "design/Shapes.h"
#include "design/Theme.h"
#include "design/Typography.h"

#include <algorithm>

namespace n5
{

namespace
{
// The card's own names for the window's palette: it names nothing of the product it greets.
const juce::Colour ink = Theme::ink;
const juce::Colour inkDim = Theme::inkDim;
// The translucent black painted across the whole host, behind the panel.
const juce::Colour dimmer = juce::Colours::black.withAlpha (0.62f);

constexpr float stackSpacing = 11.0f;
constexpr float markSpacing = 4.0f;
constexpr float listSpacing = 6.0f;
// Padding inside the panel on every side, around the words and the keys.
constexpr int panelInset = 18;
// Margin kept between the host's edges and the panel.
constexpr int outerInsetX = 20, outerInsetY = 12;
// Gap between the bottom of the words and the START key.
constexpr int wordsToKeys = 14;
constexpr int keyHeight = 38, keySpacing = 8;
// Both keys plus the gap between them: 2 × 38 + 8 = 84.
constexpr int keysHeight = 2 * keyHeight + keySpacing;
constexpr float panelRadius = 10.0f, keyRadius = 6.0f;

/** Stacks the words from the top: texts wrapped at the width, 1-pt rules, gaps. */
class WordStack
{
public:
    explicit WordStack (float widthToUse) : width (widthToUse) {}

    WordStack& gap (float points)
    {
        y += points;
        return *this;
    }

    // Lays the text out at the stack's width now, so the piece records its real height and the
    // next piece starts right under it.
    WordStack& text (const juce::AttributedString& s)
    {
        juce::TextLayout layout;
        layout.createLayout (s, width);
        const auto height = layout.getHeight();
        // The piece also keeps its plain text. Words uses it for the accessible title and to tell
        // text apart from rules.
        pieces.push_back ({ { 0.0f, y, width, height }, s.getText(), std::move (layout) });
        y += height;
        return *this;
    }

    WordStack& rule()
    {
        // A rule is a piece with empty text and an empty layout; Words paints any piece with empty
        // text as a hairline.
        pieces.push_back ({ { 0.0f, y, width, 1.0f }, {}, {} });
        y += 1.0f;
        return *this;
    }

    std::vector<HollinWelcome::Card::Piece> pieces;

private:
    // y is the top of the next piece; after the last piece it is the stack's full height.
    float width, y = 0.0f;
};

// Every text wraps by word and uses the given line spacing.
juce::AttributedString textOf (float lineSpacing = 0.0f)
{
    juce::AttributedString s;
    s.setWordWrap (juce::AttributedString::byWord);
    s.setLineSpacing (lineSpacing);
    return s;
}

juce::AttributedString styled (const juce::String& text, juce::Font font, juce::Colour colour, float lineSpacing = 0.0f)
{
    auto s = textOf (lineSpacing);
    s.append (text, font, colour);
    return s;
}

juce::AttributedString label (const juce::String& text)
{
    return styled (text, Fonts::mono (8.0f, FontWeight::semibold, 2.0f), inkDim);
}

juce::Font bodyFont (FontWeight weight = FontWeight::medium) { return Fonts::mono (10.5f, weight, 0.6f); }

juce::AttributedString body (const juce::String& text, float lineSpacing = 2.0f)
{
    return styled (text, bodyFont(), ink, lineSpacing);
}

// The name, with a full stop, takes the accent colour. The reason follows in ink, and a time, when
// there is one, ends the row dimmed.
juce::AttributedString askRow (const HollinAsk& ask, juce::Colour accent)
{
    auto row = textOf (2.0f);
    row.append (ask.name + ". ", bodyFont (FontWeight::semibold), accent);
    row.append (ask.why, bodyFont(), ink);

    if (ask.when.has_value())
        row.append (" ASKED " + *ask.when + ".", bodyFont(), inkDim);

    return row;
}

bool hasMicrophoneAsk (const std::vector<HollinAsk>& asks)
{
    return std::any_of (asks.begin(), asks.end(), [] (auto& a) { return a.kind == HollinAsk::Kind::microphone; });
}
} // namespace

//==============================================================================
class HollinWelcome::Card::Words final : public juce::Component
{
public:
    void setPieces (std::vector<Piece> newPieces)
    {
        // Replacing the pieces also rebuilds the title from every text piece joined by new lines,
        // leaving rules out, so a screen reader reads the words as one block.
        pieces = std::move (newPieces);

        juce::StringArray texts;
        for (auto& p : pieces)
            if (p.text.isNotEmpty())
                texts.add (p.text);

        setTitle (texts.joinIntoString ("\n"));
        repaint();
    }

    // The bottom of the last piece is the full height, because pieces are stored from top to
    // bottom.
    float naturalHeight() const { return pieces.empty() ? 0.0f : pieces.back().area.getBottom(); }

    void paint (juce::Graphics& g) override
    {
        for (auto& p : pieces)
        {
            if (p.text.isEmpty())
            {
                g.setColour (HollinCardInk::hairline);
                g.fillRect (p.area);
            }
            else
            {
                p.layout.draw (g, p.area);
            }
        }
    }

    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override
    {
        return std::make_unique<juce::AccessibilityHandler> (*this, juce::AccessibilityRole::staticText);
    }

    std::vector<Piece> pieces;
};

//==============================================================================
class HollinWelcome::Card::Key final : public juce::Button
{
public:
    // fill chooses the key's style: a filled face, or, when there is none, a hairline outline
    // only.
    Key (const juce::String& title, juce::Font fontToUse, juce::Colour titleColourToUse, std::optional<juce::Colour> fillToUse)
        : juce::Button (title), font (fontToUse), titleColour (titleColourToUse), fill (fillToUse)
    {
        setButtonText (title);
    }

    void paintButton (juce::Graphics& g, bool, bool isDown) override
    {
        const auto area = getLocalBounds().toFloat();

        // A plain key: no chrome of its own beyond its face; pressing dims it a little.
        if (fill.has_value())
        {
            // A pressed key draws its face or outline, and its title, at 70% of their alpha.
            g.setColour (fill->withMultipliedAlpha (isDown ? 0.7f : 1.0f));
            Shapes::fill (g, area, keyRadius);
        }
        else
        {
            g.setColour (HollinCardInk::hairline.withMultipliedAlpha (isDown ? 0.7f : 1.0f));
            Shapes::strokeInside (g, area, keyRadius, 1.0f);
        }

        g.setColour (titleColour.withMultipliedAlpha (isDown ? 0.7f : 1.0f));
        Text::draw (g, getButtonText(), font, area, juce::Justification::centred);
    }

private:
    juce::Font font;
    juce::Colour titleColour;
    std::optional<juce::Colour> fill;
};

//==============================================================================
class HollinWelcome::Card::Panel final : public juce::Component
{
public:
    void paint (juce::Graphics& g) override
    {
        g.setColour (HollinCardInk::panel);
        Shapes::fill (g, getLocalBounds().toFloat(), panelRadius);
    }

    // Drawn after the children, so the scrolling words never cover the outline.
    void paintOverChildren (juce::Graphics& g) override
    {
        g.setColour (HollinCardInk::hairline);
        Shapes::strokeInside (g, getLocalBounds().toFloat(), panelRadius, 1.0f);
    }
};

//==============================================================================
HollinWelcome::Card::Card (Content c, Services s, MicrophoneRequest ask, Later l)
    : content (std::move (c)), services (s), askMicrophone (std::move (ask)), later (std::move (l)),
      panel (std::make_unique<Panel>()),
      words (std::make_unique<Words>()),
      startKey (std::make_unique<Key> ("START", Fonts::mono (11.0f, FontWeight::semibold, 2.0f), HollinCardInk::onAccent, content.accent)),
      manualKey (std::make_unique<Key> ("READ THE FIELD MANUAL", Fonts::mono (10.0f, FontWeight::semibold, 1.6f), ink, std::nullopt))
{
    // Kept above the host's other children; stayOnTop() also raises it again when the children
    // change.
    setAlwaysOnTop (true);
    setTitle ("Welcome");

    // Each frame copies the fader's value into the alpha. Once a fade-out has ended with the card
    // down, the card is hidden.
    fader.onFrame = [this] {
        setAlpha (fader.value());

        if (! up && ! fader.isAnimating())
            setVisible (false);
    };

    // The viewport shows the words without owning them; the card owns them through its own
    // pointer.
    wordsView.setViewedComponent (words.get(), false);
    // No scroll bars are shown, but vertical scrolling without them is still allowed.
    wordsView.setScrollBarsShown (false, false, true, false);
    panel->addAndMakeVisible (wordsView);
    panel->addAndMakeVisible (*startKey);
    panel->addAndMakeVisible (*manualKey);
    addAndMakeVisible (*panel);

    // START dismisses without the manual; the other key also asks for the manual.
    startKey->onClick = [this] { dismiss (false); };
    manualKey->onClick = [this] { dismiss (true); };
}

HollinWelcome::Card::~Card()
{
    // Detached first, so the viewport no longer points at the words once the card's owned parts
    // are destroyed.
    wordsView.setViewedComponent (nullptr, false);
}

void HollinWelcome::Card::attachTo (juce::Component& host)
{
    // Dropping any earlier watcher first ends its callbacks before the card joins another host.
    watcher = nullptr;
    // Added hidden; show() makes it visible.
    host.addChildComponent (this);
    setBounds (host.getLocalBounds());
    // The card follows the host's size, and stays above any overlay added or raised after it.
    watcher = std::make_unique<ScreenWatcher> (host, [this] { contentAppeared(); });
    // The host is captured by reference, so it must outlive the watcher.
    watcher->onResized = [this, &host] { setBounds (host.getLocalBounds()); };
    watcher->onChildrenChanged = [this] { stayOnTop(); };

    // A host already on screen counts as an appearance right away.
    if (ScreenWatcher::isOnScreen (host))
        contentAppeared();
}

void HollinWelcome::Card::contentAppeared()
{
    // Read now, not when the delay ends: a card already scheduled still shows.
    if (doorIsOpen (content.letter, content.number, services))
        return;

    // The SafePointer lets a card deleted during the delay be skipped.
    later (showDelayMs, [safe = juce::Component::SafePointer<Card> (this)] {
        if (safe != nullptr)
            safe->show();
    });
}

void HollinWelcome::Card::show()
{
    // Once closed, a delay still pending from an earlier appearance must not bring it back.
    if (up || closed)
        return;

    up = true;
    // Clicks anywhere on the dimmer are caught, so nothing below is pressed while the card is up.
    setInterceptsMouseClicks (true, true);
    setVisible (true);
    // Raised without taking keyboard focus.
    toFront (false);
    fade (1.0f, fadeInMs);
}

void HollinWelcome::Card::fade (float target, int milliseconds)
{
    // Fading in eases out (fast, then coming to rest); fading out eases in.
    const auto curve = target > fader.value() ? ToggleAnimation::easeOutCurve : ToggleAnimation::easeInCurve;
    // The alpha is set to the fader's current value first, so the animation starts from what is
    // already shown.
    setAlpha (fader.value());
    // The fader takes seconds; for example, 300 ms becomes 0.3.
    fader.animateTo (target, milliseconds / 1000.0, curve);
}

void HollinWelcome::Card::stayOnTop()
{
    auto* parent = getParentComponent();

    // Acts only while the card is up and another child sits above it. For example, with three
    // children and the card at index 1, it is raised to index 2.
    if (up && parent != nullptr && parent->getIndexOfChildComponent (this) != parent->getNumChildComponents() - 1)
        toFront (false);
}

void HollinWelcome::Card::dismiss (bool manual)
{
    // A second press during the fade, or any dismiss after closing, does nothing.
    if (! up)
        return;

    // Gone for the hand at once, while it fades: nothing below is blocked and no key is pressed
    // twice.
    up = false;
    closed = true;
    setInterceptsMouseClicks (false, false);
    fade (0.0f, fadeOutMs);

    // With no microphone ask, the door opens at once.
    if (! hasMicrophoneAsk (content.asks))
    {
        finish (manual);
        return;
    }

    // One request however many microphone asks; the answer itself does not matter: a refusal
    // still opens the door, and listening reports it.
    askMicrophone ([safe = juce::Component::SafePointer<Card> (this), manual] (bool) {
        // A card deleted before the answer arrives never finishes, so the flag is not stored and
        // the door stays shut.
        if (safe != nullptr)
            safe->finish (manual);
    });
}

void HollinWelcome::Card::finish (bool manual)
{
    const auto tag = doorTag (content.letter, content.number);

    // The flag first: a door waiter that runs on the notification finds the door open.
    services.settings.setBool (doorKey (content.letter, content.number), true);
    services.centre.post (doorOpened, tag);

    // openManual always follows doorOpened, so a listener for it finds the door already open.
    if (manual)
        services.centre.post (openManual, tag);
}

//==============================================================================
std::vector<HollinWelcome::Card::Piece> HollinWelcome::Card::layoutWords (const Content& c, float width)
{
    WordStack stack (width);

    // The mark spells letter, hyphen and number, with only the hyphen in the accent colour.
    auto mark = textOf();
    const auto markFont = Fonts::mono (26.0f, FontWeight::bold);
    mark.append (c.letter, markFont, ink);
    mark.append ("-", markFont, c.accent);
    mark.append (c.number, markFont, ink);

    stack.text (styled ("WELCOME TO MAKING MUSIC", Fonts::mono (9.0f, FontWeight::medium, 2.4f), inkDim))
        .gap (stackSpacing)
        .text (mark)
        .gap (markSpacing)
        .text (styled (c.descriptor, Fonts::mono (8.0f, FontWeight::medium, 1.3f), inkDim))
        .gap (stackSpacing)
        .text (styled (c.what, Fonts::mono (12.0f, FontWeight::semibold, 0.6f), ink, 3.0f))
        .gap (stackSpacing)
        .rule()
        .gap (stackSpacing)
        .text (label ("TO START"));

    // Each start line gets its own gap and body text, in order.
    for (auto& line : c.lines)
        stack.gap (listSpacing).text (body (line));

    // This block appears only when listening is set.
    if (c.listening)
        stack.gap (stackSpacing)
            .rule()
            .gap (stackSpacing)
            .text (label ("HOW TO HEAR IT"))
            .gap (listSpacing)
            .text (body ("USE GOOD HEADPHONES OR STUDIO MONITORS. BUILT-IN SPEAKERS CANNOT PLAY THE BASS OR THE DETAIL IN THESE SOUNDS."));

    stack.gap (stackSpacing).rule().gap (stackSpacing);

    // With no asks the card says it asks for nothing; otherwise each ask gets one row under a
    // header.
    if (c.asks.empty())
    {
        stack.text (label ("WHAT IT ASKS FOR"))
            .gap (listSpacing)
            .text (body ("NOTHING. NO MICROPHONE, NO ACCOUNT, NO NETWORK.", 0.0f));
    }
    else
    {
        stack.text (label ("WHEN YOU PRESS START IT ASKS FOR"));

        for (auto& ask : c.asks)
            stack.gap (listSpacing).text (askRow (ask, c.accent));
    }

    stack.gap (stackSpacing)
        .text (styled ("THE FIELD MANUAL IS BEHIND THE " + c.letter + "-" + c.number + " MARK.", Fonts::mono (9.0f, FontWeight::medium, 0.8f), inkDim));

    // Moved out of the stack, which is discarded here.
    return std::move (stack.pieces);
}

void HollinWelcome::Card::resized()
{
    const auto area = getLocalBounds().reduced (outerInsetX, outerInsetY);
    // The width is the smaller of maxPanelWidth and the space inside the margins, never below 0.
    // inner is what remains for the words after the panel's inset on both sides.
    const auto width = std::max (0, std::min (maxPanelWidth, area.getWidth()));
    const auto inner = std::max (0, width - 2 * panelInset);

    words->setPieces (layoutWords (content, (float) inner));
    // Rounded up so a fractional height never clips the last line.
    const auto wordsHeight = (int) std::ceil (words->naturalHeight());
    words->setSize (inner, wordsHeight);

    // The words as they are when they fit; else they scroll, and the keys always stay in view.
    const auto fixed = 2 * panelInset + wordsToKeys + keysHeight;
    // Worked example: fixed = 2 × 18 + 14 + 84 = 134. With words 300 high and 400 available,
    // height = max(134, min(434, 400)) = 400, so the words get 266 and scroll. When the area is
    // under 134, the panel still takes 134 and overflows it.
    const auto height = std::max (fixed, std::min (fixed + wordsHeight, area.getHeight()));

    // Centred in the whole card, not in the area inside the margins.
    panel->setBounds (juce::Rectangle<int> (width, height).withCentre (getLocalBounds().getCentre()));

    auto inside = panel->getLocalBounds().reduced (panelInset);
    // The viewport gets what is left after the fixed parts, which is exactly the words' height
    // when they fit.
    wordsView.setBounds (inside.removeFromTop (height - fixed));
    inside.removeFromTop (wordsToKeys);
    startKey->setBounds (inside.removeFromTop (keyHeight));
    inside.removeFromTop (keySpacing);
    manualKey->setBounds (inside.removeFromTop (keyHeight));
}

void HollinWelcome::Card::paint (juce::Graphics& g)
{
    // The dimmer covers the whole host; the panel paints itself on top of it.
    g.fillAll (dimmer);
}

juce::Rectangle<int> HollinWelcome::Card::getPanelBounds() const { return panel->getBounds(); }
juce::Button& HollinWelcome::Card::getStartKey() noexcept { return *startKey; }
juce::Button& HollinWelcome::Card::getManualKey() noexcept { return *manualKey; }

//==============================================================================
std::unique_ptr<HollinWelcome::Card> hollinWelcome (juce::Component& host,
                                                    const juce::String& letter,
                                                    const juce::String& number,
                                                    const juce::String& descriptor,
                                                    juce::Colour accent,
                                                    const juce::String& what,
                                                    const juce::StringArray& lines,
                                                    const std::vector<HollinAsk>& asks,
                                                    bool listening,
                                                    HollinWelcome::Card::MicrophoneRequest askMicrophone)
{
    // When no microphone request is given, MicrophoneAccess::request is used.
    auto card = std::make_unique<HollinWelcome::Card> (HollinWelcome::Card::Content { letter, number, descriptor, accent, what, lines, asks, listening },
                                                       HollinWelcome::Services::ofProcess(),
                                                       askMicrophone != nullptr ? std::move (askMicrophone) : MicrophoneAccess::request,
                                                       laterOnMessageThread());
    // Attaching starts watching the host, so the card may schedule itself at once.
    card->attachTo (host);
    return card;
}

} // namespace n5
