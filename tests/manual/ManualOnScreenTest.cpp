// The manual in a real window on a (virtual) display: keys go through the window's own dispatch
// to whatever has the keyboard, and the pictures of the pages are kept for a person to look at
// (in the folder named by N5_MANUAL_SHOTS). CTest runs these on a private display.
#include "app/RootView.h"
#include "manual/FieldManualView.h"
#include "tests/manual/ManualTesting.h"
#include "tests/manual/QuietAudio.h"
#include "tests/support/TextCapture.h"
#include "tests/support/XErrors.h"

namespace n5
{

using namespace manualtest;
using namespace std::chrono_literals;

namespace
{

/** A top-level window holding a root view, given the keyboard. */
class Window final : public juce::Component
{
public:
    Window (AudioManager& audio, RootView::ManualSheet manual)
    {
        auto services = RootView::Services::ofProcess (settings);
        services.manual = std::move (manual);
        root = std::make_unique<RootView> (audio, std::move (services));
        addAndMakeVisible (*root);
        // The keyboard goes to a part of the window, never to the window itself: JUCE may handle
        // the window system's focus event only after the test has given the keyboard to a part,
        // and then gives it to the window when the window wants it, but leaves a part that has it.
        setWantsKeyboardFocus (false);
        setSize (919, 642);
        addToDesktop (juce::ComponentPeer::windowHasTitleBar);
        setVisible (true);
        toFront (true);
        grabKeyboardFocus();
    }

    ~Window() override { root = nullptr; }

    void resized() override { root->setBounds (getLocalBounds()); }

    bool hasTheKeyboard() { return getPeer() != nullptr && getPeer()->isFocused(); }

    /** A key as the window system delivers it, to whatever has the keyboard: after the focus
        events before it, which a busy machine may not have handled yet. */
    void press (const juce::KeyPress& key)
    {
        EXPECT_TRUE (testkit::runMessagesUntil ([this] { return hasTheKeyboard() && hasKeyboardFocus (true); }, std::chrono::seconds (5)))
            << "no part of the window has the keyboard";
        getPeer()->handleKeyPress (key);
        testkit::deliverPendingMessages();
    }

    void typeKeys (const juce::String& text)
    {
        for (auto p = text.getCharPointer(); ! p.isEmpty();)
        {
            const auto c = p.getAndAdvance();
            press (juce::KeyPress ((int) c, {}, c));
        }
    }

    HollinManualPages& pages() { return *dynamic_cast<HollinManualPages*> (root->getChildren().getLast()); }

    /** A picture of the window as it is drawn, kept when a folder for pictures was named. */
    juce::Image shoot (const char* name)
    {
        auto image = createComponentSnapshot (getLocalBounds(), true, 1.0f);
        const auto folder = juce::SystemStats::getEnvironmentVariable ("N5_MANUAL_SHOTS", {});

        if (folder.isNotEmpty())
        {
            const auto file = juce::File (folder).getChildFile (juce::String (name) + ".png");
            file.getParentDirectory().createDirectory();
            EXPECT_TRUE (testkit::writePng (image, file)) << file.getFullPathName();
        }

        return image;
    }

    MemoryKeyValueStore settings;
    std::unique_ptr<RootView> root;
};

class ManualOnScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (juce::SystemStats::getEnvironmentVariable ("DISPLAY", {}).isEmpty())
            GTEST_SKIP() << "needs a display";

        testkit::ignoreXErrors();
    }

    std::unique_ptr<Window> open (RootView::ManualSheet manual)
    {
        auto window = std::make_unique<Window> (*audio, std::move (manual));
        EXPECT_TRUE (testkit::runMessagesUntil ([&] { return window->hasTheKeyboard(); }, 5s)) << "the window never got the keyboard";
        window->root->getHeader().getWordmarkButton().triggerClick();
        testkit::deliverPendingMessages();
        EXPECT_TRUE (window->root->isShowingManual());
        EXPECT_TRUE (testkit::runMessagesUntil ([&] { return window->pages().hasKeyboardFocus (true); }, 5s))
            << "the manual never got the keyboard";
        return window;
    }

    std::unique_ptr<AudioManager> audio = quietAudio();
};

/** Brass pixels in a rectangle of a picture. */
int brassIn (const juce::Image& image, juce::Rectangle<int> area)
{
    return testkit::countNear (image, area, juce::Colour (209, 164, 77), 30);
}

} // namespace

TEST_F (ManualOnScreen, TheBookByKeysFromTopToSearchAndBackFresh)
{
    auto window = open ([] (std::function<void()> close) { return FieldManualView::make (std::move (close)); });
    auto& pages = window->pages();
    EXPECT_TRUE (pages.hasKeyboardFocus (false)) << "the pages have the keyboard, the search field does not";

    // The top: the thesis with its accent bar.
    const auto top = window->shoot ("manual-top");
    auto* thesis = pages.getColumn().findRow ("manual-top");
    ASSERT_NE (thesis, nullptr);
    const auto bar = pages.getColumn().getViewedComponent()->getLocalArea (thesis, juce::Rectangle<int> (0, 10, 2, 40)).translated (0, pages.getColumn().getY() - pages.getColumn().getViewPositionY());
    EXPECT_GT (brassIn (top, bar), 60) << "the thesis's accent bar";

    // A chapter: the tuner's, its heading at the top over its first entry.
    pages.jump ("needle");
    ASSERT_TRUE (scrollSettles (pages));
    EXPECT_EQ (manualtest::top (pages), rowTop (pages, "needle"));
    const auto rows = pages.getColumn().getRows();
    const auto needle = std::find (rows.begin(), rows.end(), pages.getColumn().findRow ("needle"));
    ASSERT_TRUE (needle != rows.begin() && needle != rows.end());
    pages.getColumn().setViewPosition (0, (*(needle - 1))->getY());
    window->shoot ("manual-chapter");

    // Into the search field, type, and the matches are highlighted in brass.
    pages.getSearchField().getEditor().grabKeyboardFocus();
    ASSERT_TRUE (pages.isSearching());
    EXPECT_EQ (pages.getSearchField().outlineColour(), FieldManualView::ink().accent);
    window->typeKeys ("capo");
    EXPECT_EQ (pages.getQuery(), "capo");
    const auto search = window->shoot ("manual-search");
    const auto column = pages.getColumn().getBounds();
    EXPECT_GT (brassIn (search, column), 400) << "highlights behind the matches";
    EXPECT_FALSE (cards (pages).empty());

    // Return leaves the field and keeps the search; Escape, from anywhere, closes.
    window->press (juce::KeyPress (juce::KeyPress::returnKey));
    EXPECT_FALSE (pages.isSearching());
    EXPECT_EQ (pages.getQuery(), "capo");
    pages.getSearchField().getEditor().grabKeyboardFocus();
    window->press (juce::KeyPress (juce::KeyPress::escapeKey));
    EXPECT_FALSE (window->root->isShowingManual());

    // Opened again: from the top, with an empty search, the keyboard on the pages.
    window->root->getHeader().getWordmarkButton().triggerClick();
    testkit::deliverPendingMessages();
    ASSERT_TRUE (window->root->isShowingManual());
    auto& again = window->pages();
    EXPECT_EQ (again.getQuery(), "");
    EXPECT_EQ (manualtest::top (again), 0);
    EXPECT_FALSE (again.isSearching());
    window->press (juce::KeyPress (juce::KeyPress::escapeKey));
    EXPECT_FALSE (window->root->isShowingManual());
}

TEST_F (ManualOnScreen, TheKeysScrollTheBookUnlessTheSearchFieldHasThem)
{
    using Key = juce::KeyPress;
    auto window = open ([] (std::function<void()> close) { return FieldManualView::make (std::move (close)); });
    auto& pages = window->pages();
    const auto page = pages.getColumn().getViewHeight();
    const auto end = pages.getColumn().getViewedComponent()->getHeight() - page;
    ASSERT_GT (end, 2 * page);

    window->press (Key (Key::pageDownKey));
    EXPECT_EQ (manualtest::top (pages), page);
    window->typeKeys (" ");
    EXPECT_EQ (manualtest::top (pages), 2 * page);
    window->press (Key (Key::endKey));
    EXPECT_EQ (manualtest::top (pages), end);
    window->press (Key (Key::homeKey));
    EXPECT_EQ (manualtest::top (pages), 0);

    // In the search field the same keys move the caret and type; the column stays.
    pages.getSearchField().getEditor().grabKeyboardFocus();
    ASSERT_TRUE (testkit::runMessagesUntil ([&] { return window->hasTheKeyboard() && pages.isSearching(); }, 5s));
    window->typeKeys ("capo");
    ASSERT_EQ (pages.getQuery(), "capo");
    const auto at = manualtest::top (pages);

    for (const auto key : { Key::pageDownKey, Key::endKey, Key::downKey, Key::homeKey, Key::pageUpKey })
        window->press (Key (key));

    window->typeKeys (" ");
    EXPECT_TRUE (pages.isSearching());
    EXPECT_EQ (manualtest::top (pages), at);
    EXPECT_EQ (pages.getQuery(), " capo") << "Home took the caret to the start";
}

TEST_F (ManualOnScreen, WithoutItsBookTheManualSaysSoAndStillCloses)
{
    auto window = open ([] (std::function<void()> close) {
        return std::make_unique<HollinManualPages> (FieldManualView::content (std::move (close), HollinManualBook::load ({})));
    });

    window->shoot ("manual-fallback");
    EXPECT_TRUE (testkit::paints (testkit::paintedText (window->pages()), "THE BOOK IS MISSING"));
    EXPECT_TRUE (testkit::paints (testkit::paintedText (window->pages()), "This build was made without its field manual."));
    EXPECT_TRUE (cards (window->pages()).empty());

    window->press (juce::KeyPress (juce::KeyPress::escapeKey));
    EXPECT_FALSE (window->root->isShowingManual());
}

} // namespace n5
