/*
 * Draws the updater's card: a dimmed layer over the whole host holding a rounded panel with a
 * header, a headline, an optional progress bar, a scrollable detail and up to two keys. Each
 * updater change runs refresh, which rebuilds the keys and the detail text and then calls resized.
 * resized lays the panel out from the top, shrinking only the detail when room runs short. Clicks
 * on the dimmer close the cards that allow it. A separate commands object shows a popup menu whose
 * one item runs the updater's check.
 */
#include "chrome/HollinUpdateCard.h"

#include "chrome/HollinCardInk.h"
#include "design/Shapes.h"
#include "design/Typography.h"
#include "services/Text.h"
#include "update/Address.h"
#include "update/Ascii.h"

#include <cmath>

namespace n5
{

namespace
{
const juce::Colour ink { 232, 230, 222 };
const juce::Colour inkDim { 138, 143, 150 };
const juce::Colour track { 10, 11, 13 };
// Filled over the whole card in paint, behind the panel.
const juce::Colour dimmer = juce::Colours::black.withAlpha (0.55f);

constexpr float panelRadius = 10.0f, keyRadius = 6.0f;
constexpr int progressSpacing = 5;
constexpr int keySpacing = 8, keyPadding = 12;
// The ready detail lists at most this many changes; later ones are left out.
constexpr std::size_t changesShown = 8;

juce::String upper (const std::string& text) { return upperCased (fromUtf8 (text)); }

juce::Font headerFont() { return Fonts::mono (9.0f, FontWeight::semibold, 2.0f); }
juce::Font headlineFont() { return Fonts::mono (15.0f, FontWeight::semibold, 1.2f); }
juce::Font percentFont() { return Fonts::mono (9.0f, FontWeight::semibold, 1.5f); }
juce::Font detailFont() { return Fonts::mono (10.0f, FontWeight::regular, 0.8f); }
juce::Font keyFont() { return Fonts::mono (10.0f, FontWeight::semibold, 1.2f); }

/** Text wrapped at a width, one style. */
juce::TextLayout laidOut (const juce::String& text, juce::Font font, juce::Colour colour, float width)
{
    juce::AttributedString s;
    // Wraps by word at the given width; callers read the layout's height to size their rows.
    s.setWordWrap (juce::AttributedString::byWord);
    s.append (text, font, colour);
    juce::TextLayout layout;
    layout.createLayout (s, width);
    return layout;
}

// Ready, failed and current cards close on a tap of the dimmer; working and looking cards stay up.
bool closesOnTap (const HollinUpdater::Card& card)
{
    const auto kind = card.kind();
    return kind == HollinUpdater::Card::Kind::ready || kind == HollinUpdater::Card::Kind::failed || kind == HollinUpdater::Card::Kind::current;
}
} // namespace

//==============================================================================
/** Lines of wrapped text, stacked from the top. */
class HollinUpdateCard::Words final : public juce::Component
{
public:
    void setText (const juce::String& newText, juce::Font newFont, juce::Colour newColour, float width)
    {
        text = newText;
        layout = laidOut (text, newFont, newColour, width);
        // The text also serves as the accessible title, read with the static-text role below.
        setTitle (text);
        // The width is the caller's and the height is the layout's, rounded up, so the detail
        // viewport can scroll over whatever does not fit.
        setSize ((int) width, (int) std::ceil (layout.getHeight()));
        repaint();
    }

    const juce::String& getText() const noexcept { return text; }
    void paint (juce::Graphics& g) override { layout.draw (g, getLocalBounds().toFloat()); }

    std::unique_ptr<juce::AccessibilityHandler> createAccessibilityHandler() override
    {
        return std::make_unique<juce::AccessibilityHandler> (*this, juce::AccessibilityRole::staticText);
    }

private:
    juce::String text;
    juce::TextLayout layout;
};

//==============================================================================
class HollinUpdateCard::Key final : public juce::Button
{
public:
    Key (const juce::String& title, bool isLit, juce::Colour accentToUse)
        : juce::Button (title), lit (isLit), accent (accentToUse)
    {
        setButtonText (title);
    }

    // The text width rounded up plus the padding on both sides; for example, 60.2 px of text gives
    // 61 + 24 = 85. resized packs the keys from the right by this width.
    int naturalWidth() const { return (int) std::ceil (Text::width (keyFont(), getButtonText())) + 2 * keyPadding; }

    void paintButton (juce::Graphics& g, bool, bool isDown) override
    {
        const auto area = getLocalBounds().toFloat();
        // A held key draws all three layers at 70 % opacity.
        const auto pressed = isDown ? 0.7f : 1.0f;

        // Only the lit key gets a filled ground; unlit keys get a hairline outline and dim text.
        if (lit)
        {
            g.setColour (accent.withMultipliedAlpha (pressed));
            Shapes::fill (g, area, keyRadius);
        }

        g.setColour ((lit ? accent : HollinCardInk::hairline).withMultipliedAlpha (pressed));
        Shapes::strokeInside (g, area, keyRadius, 1.0f);
        g.setColour ((lit ? HollinCardInk::onAccent : inkDim).withMultipliedAlpha (pressed));
        Text::draw (g, getButtonText(), keyFont(), area, juce::Justification::centred);
    }

private:
    bool lit;
    juce::Colour accent;
};

//==============================================================================
/** The panel's face: its ground and border, and the header, headline and progress above the
    detail. */
class HollinUpdateCard::Panel final : public juce::Component
{
public:
    juce::TextLayout header, headline, percent;
    juce::Rectangle<float> headerArea, headlineArea, trackArea, fillArea, percentArea;
    juce::String percentText;
    juce::Colour accent;
    bool showsProgress = false;

    void paint (juce::Graphics& g) override
    {
        g.setColour (HollinCardInk::panel);
        Shapes::fill (g, getLocalBounds().toFloat(), panelRadius);
        header.draw (g, headerArea);
        headline.draw (g, headlineArea);

        if (showsProgress)
        {
            g.setColour (track);
            // Both bars are rounded by half their height. fillWidth keeps the fill at least a bar
            // height wide.
            g.fillRoundedRectangle (trackArea, trackArea.getHeight() / 2.0f);
            g.setColour (accent);
            g.fillRoundedRectangle (fillArea, fillArea.getHeight() / 2.0f);
            percent.draw (g, percentArea);
        }
    }

    // The border is drawn over the children, so the detail viewport and the keys never cover it.
    void paintOverChildren (juce::Graphics& g) override
    {
        g.setColour (HollinCardInk::hairline);
        Shapes::strokeInside (g, getLocalBounds().toFloat(), panelRadius, 1.0f);
    }
};

//==============================================================================
HollinUpdateCard::HollinUpdateCard (HollinUpdater& u, juce::String p, juce::Colour a)
    : updater (u), plate (std::move (p)), accent (a),
      panel (std::make_unique<Panel>()), top (std::make_unique<Words>()), detailWords (std::make_unique<Words>())
{
    setTitle ("Updates");
    // Starts hidden; refresh shows it once the updater holds a card.
    setVisible (false);
    panel->accent = accent;
    // false: the viewport does not own the words; the unique_ptr does, and the destructor detaches
    // them from the viewport.
    detailView.setViewedComponent (detailWords.get(), false);
    // No scroll bars are shown, but vertical scrolling is still allowed without a bar.
    detailView.setScrollBarsShown (false, false, true, false);
    panel->addAndMakeVisible (detailView);
    addAndMakeVisible (*panel);
    // Listening starts before the first refresh, so a card the updater already holds is drawn at
    // once.
    updater.addListener (this);
    refresh();
}

HollinUpdateCard::~HollinUpdateCard()
{
    // Stops updater callbacks to a card that is being destroyed.
    updater.removeListener (this);
    detailView.setViewedComponent (nullptr, false);
}

void HollinUpdateCard::attachTo (juce::Component& host)
{
    // Any earlier watcher is dropped before reparenting, so it cannot fire for a previous host.
    watcher = nullptr;
    host.addChildComponent (this);
    setBounds (host.getLocalBounds());
    watcher = std::make_unique<ScreenWatcher> (host, [this] { contentAppeared(); });
    watcher->onResized = [this, &host] { setBounds (host.getLocalBounds()); };

    // A host that is already on screen gets the check now rather than waiting for the watcher.
    if (ScreenWatcher::isOnScreen (host))
        contentAppeared();
}

void HollinUpdateCard::contentAppeared()
{
    // The plate in ASCII lower case is the check's key; for example, "N-5" becomes "n-5".
    updater.checkQuietly (update::asciiLower (plate.toStdString()));
}

void HollinUpdateCard::updaterChanged (HollinUpdater&)
{
    refresh();
}

//==============================================================================
juce::String HollinUpdateCard::headline (const HollinUpdater::Card& card)
{
    using Kind = HollinUpdater::Card::Kind;

    // Each kind returns, so the trailing empty string is reached only for a value outside the
    // enum.
    switch (card.kind())
    {
        case Kind::ready:
            return fromUtf8 (card.release().version) + " IS READY";
        case Kind::working:
        case Kind::failed:
            return fromUtf8 (card.text());
        case Kind::looking:
            return fromUtf8 ("ASKING THE SITE\u2026");
        case Kind::current:
            return "UP TO DATE";
    }

    return {};
}

std::optional<juce::String> HollinUpdateCard::detail (const HollinUpdater::Card& card, const std::string& version, const std::string& build)
{
    using Kind = HollinUpdater::Card::Kind;
    // For example, version "2.1" and build "310" give "2.1 (310)".
    const auto have = fromUtf8 (version) + " (" + fromUtf8 (build) + ")";

    switch (card.kind())
    {
        case Kind::ready:
        {
            const auto& release = card.release();
            juce::StringArray paragraphs;

            // Paragraphs, separated by blank lines: the notes if present, up to eight dotted
            // change lines (with twelve changes, only the first eight appear), then the fixed
            // closing paragraph.
            if (release.notes.has_value())
                paragraphs.add (upper (*release.notes));

            if (release.changes.has_value() && ! release.changes->empty())
            {
                juce::StringArray lines;

                for (std::size_t i = 0; i < std::min (changesShown, release.changes->size()); ++i)
                    lines.add (fromUtf8 ("\u00b7 ") + upper ((*release.changes)[i]));

                paragraphs.add (lines.joinIntoString ("\n"));
            }

            paragraphs.add ("YOU HAVE " + have + ". THE APP WILL CLOSE, BE REPLACED, AND REOPEN. YOUR SONGS AND SOUNDS ARE NOT TOUCHED.");
            return paragraphs.joinIntoString ("\n\n");
        }
        case Kind::working:
            return juce::String ("LEAVE THE APP OPEN.");
        case Kind::failed:
            return "NOTHING WAS CHANGED. THE DOWNLOADS PAGE AT " + upper (HollinUpdate::site()) + " HAS THE SAME FILE.";
        case Kind::looking:
            // A looking card has no detail, so refresh hides the viewport.
            return std::nullopt;
        case Kind::current:
            return "THIS IS " + have + ", THE NEWEST ON THE SITE.";
    }

    return std::nullopt;
}

juce::String HollinUpdateCard::percentage (double fraction)
{
    // Rounded to the nearest whole percent; for example, 0.426 gives "43 PERCENT".
    return juce::String (std::lround (fraction * 100.0)) + " PERCENT";
}

float HollinUpdateCard::fillWidth (double fraction, float trackWidth)
{
    // A track 384 wide at 0.01 would be 3.84 px and is lifted to 6. resized caps the result at the
    // track width.
    return std::max ((float) barHeight, trackWidth * (float) fraction);
}

//==============================================================================
void HollinUpdateCard::refresh()
{
    const auto& card = updater.getCard();

    // With no card, the card is hidden and nothing is rebuilt.
    if (! card.has_value())
    {
        setVisible (false);
        return;
    }

    // Destroying the old keys removes them from the panel before the new ones are added.
    keys.clear();
    const auto& shown = *card;

    if (shown.kind() == HollinUpdater::Card::Kind::ready)
    {
        // The release is copied into the key callbacks, so a click acts on the release that was
        // shown even if the updater's card changes later.
        const auto release = shown.release();
        keys.push_back (std::make_unique<Key> ("LATER", false, accent));
        keys.back()->onClick = [this, release] { updater.putOff (release); };
        keys.push_back (std::make_unique<Key> ("UPDATE AND REOPEN", true, accent));
        keys.back()->onClick = [this, release] { updater.install (release); };
    }
    else if (shown.kind() == HollinUpdater::Card::Kind::failed || shown.kind() == HollinUpdater::Card::Kind::current)
    {
        keys.push_back (std::make_unique<Key> ("CLOSE", false, accent));
        keys.back()->onClick = [this] { updater.close(); };
    }

    for (auto& key : keys)
        panel->addAndMakeVisible (*key);

    const auto showDetail = detail (shown, updater.runningVersion(), updater.runningBuild());
    // The words are set even when empty so their size stays current; the viewport's visibility
    // follows whether a detail exists.
    detailWords->setText (showDetail.value_or (""), detailFont(), inkDim, (float) textWidth);
    detailView.setVisible (showDetail.has_value());

    // The layout is done before showing, so the panel never appears with the previous card's
    // geometry.
    resized();
    setVisible (true);
    // Raises the card above its siblings without taking focus.
    toFront (false);
    repaint();
}

void HollinUpdateCard::resized()
{
    // With no card there is nothing to lay out.
    const auto& card = updater.getCard();

    if (! card.has_value())
        return;

    const auto fraction = updater.getFraction();
    // For example, a card 919 wide gives min(420, 879) = 420 and inner = 384, the text width. A
    // card 300 wide gives 260 and inner = 224.
    const auto width = (float) std::min (panelWidth, std::max (0, getWidth() - 2 * outerMargin));
    const auto inner = std::max (0.0f, width - 2.0f * panelInset);
    auto& p = *panel;

    p.header = laidOut (plate + fromUtf8 (" \u00b7 UPDATES"), headerFont(), inkDim, inner);
    p.headline = laidOut (headline (*card), headlineFont(), ink, inner);
    p.showsProgress = fraction.has_value();
    p.percentText = fraction.has_value() ? percentage (*fraction) : juce::String();
    p.percent = laidOut (p.percentText, percentFont(), inkDim, inner);

    // Heights from the top; the detail takes what is left when the panel would not fit.
    float y = panelInset;
    p.headerArea = { (float) panelInset, y, inner, p.header.getHeight() };
    y = p.headerArea.getBottom() + rowSpacing;
    p.headlineArea = { (float) panelInset, y, inner, p.headline.getHeight() };
    y = p.headlineArea.getBottom();

    if (p.showsProgress)
    {
        y += rowSpacing;
        p.trackArea = { (float) panelInset, y, inner, (float) barHeight };
        p.fillArea = p.trackArea.withWidth (std::min (inner, fillWidth (*fraction, inner)));
        p.percentArea = { (float) panelInset, p.trackArea.getBottom() + progressSpacing, inner, p.percent.getHeight() };
        y = p.percentArea.getBottom();
    }

    const auto detailHeight = detailView.isVisible() ? (float) detailWords->getHeight() : 0.0f;
    // Any key adds rowSpacing + keyHeight = 46.
    const auto keysHeight = keys.empty() ? 0.0f : (float) (rowSpacing + keyHeight);
    const auto fixed = y + (detailView.isVisible() ? (float) rowSpacing : 0.0f) + keysHeight + panelInset;
    const auto room = (float) std::max (0, getHeight() - 2 * outerMargin);
    // For example, a card 561 high leaves room = 521. If fixed = 176, a 400-high detail shows 345
    // and the panel is 521 high; a 200-high detail shows fully and the panel is 376 high.
    const auto shownDetail = std::max (0.0f, std::min (detailHeight, room - fixed));
    const auto height = fixed + shownDetail;

    // The panel is centred in the card, with the rounded-up height.
    p.setBounds (juce::Rectangle<int> ((int) width, (int) std::ceil (height)).withCentre (getLocalBounds().getCentre()));

    if (detailView.isVisible())
    {
        y += rowSpacing;
        // The viewport gets only the room found above; taller words scroll inside it.
        detailView.setBounds (juce::Rectangle<float> ((float) panelInset, y, inner, shownDetail).toNearestInt());
        y += shownDetail;
    }

    auto right = panelInset + (int) inner;

    // Keys are placed right to left from the inner right edge with 8 px gaps, so the lit "UPDATE
    // AND REOPEN" sits rightmost and "LATER" sits to its left.
    for (auto it = keys.rbegin(); it != keys.rend(); ++it)
    {
        const auto keyWidth = (*it)->naturalWidth();
        (*it)->setBounds (right - keyWidth, (int) std::round (y) + rowSpacing, keyWidth, keyHeight);
        right -= keyWidth + keySpacing;
    }
}

void HollinUpdateCard::paint (juce::Graphics& g)
{
    g.fillAll (dimmer);
}

void HollinUpdateCard::mouseDown (const juce::MouseEvent& event)
{
    // Only the dimmer: clicks on the panel's ground do nothing.
    if (event.eventComponent == this && updater.getCard().has_value() && closesOnTap (*updater.getCard()))
        updater.close();
}

juce::Rectangle<int> HollinUpdateCard::getPanelBounds() const { return panel->getBounds(); }
// These return empty values when their part is not shown, so callers never see stale geometry or
// text.
juce::Rectangle<float> HollinUpdateCard::getTrackBounds() const { return panel->showsProgress ? panel->trackArea : juce::Rectangle<float>(); }
juce::Rectangle<float> HollinUpdateCard::getFillBounds() const { return panel->showsProgress ? panel->fillArea : juce::Rectangle<float>(); }
juce::String HollinUpdateCard::getPercentageText() const { return panel->showsProgress ? panel->percentText : juce::String(); }
juce::String HollinUpdateCard::getDetailText() const { return detailView.isVisible() ? detailWords->getText() : juce::String(); }

juce::Array<juce::Button*> HollinUpdateCard::getKeys()
{
    juce::Array<juce::Button*> buttons;

    for (auto& key : keys)
        buttons.add (key.get());

    return buttons;
}

//==============================================================================
std::unique_ptr<HollinUpdateCard> hollinUpdates (juce::Component& host, const juce::String& plate, juce::Colour accent)
{
    // Builds the card on the process's shared updater.
    auto card = std::make_unique<HollinUpdateCard> (HollinUpdater::shared(), plate, accent);
    card->attachTo (host);
    return card;
}

//==============================================================================
HollinUpdateCommands::HollinUpdateCommands (HollinUpdater& u, std::string unitToCheck)
    : updater (u), unit (std::move (unitToCheck))
{
}

HollinUpdateCommands::~HollinUpdateCommands()
{
    // The SafePointer is null once the watched component is deleted, so the listener is removed
    // only from a live component.
    if (watched != nullptr)
        watched->removeMouseListener (this);
}

juce::PopupMenu HollinUpdateCommands::menu()
{
    juce::PopupMenu items;

    // With the updater unavailable the menu is empty, and mouseDown then shows nothing.
    if (updater.isAvailable())
        items.addItem (checkItem, fromUtf8 ("Check for Updates\u2026"));

    return items;
}

void HollinUpdateCommands::choose (int item)
{
    if (item == checkItem)
        updater.check (unit);
}

void HollinUpdateCommands::watch (juce::Component& target)
{
    // Watching a new target stops listening to the old one, so one object listens to at most one
    // component.
    if (watched != nullptr)
        watched->removeMouseListener (this);

    watched = &target;
    // true: mouse events on the target's children reach this listener too.
    target.addMouseListener (this, true);
}

void HollinUpdateCommands::mouseDown (const juce::MouseEvent& event)
{
    auto items = menu();

    // Only the popup gesture opens the menu, and only when the menu has an item.
    if (! event.mods.isPopupMenu() || items.getNumItems() == 0)
        return;

    items.showMenuAsync (juce::PopupMenu::Options().withTargetScreenArea ({ event.getScreenX(), event.getScreenY(), 1, 1 }),
                         [&checker = updater, toCheck = unit, alive = juce::Component::SafePointer<juce::Component> (watched)] (int chosen) {
                             if (alive != nullptr && chosen == checkItem)
                                 checker.check (toCheck);
                         });
}

} // namespace n5
