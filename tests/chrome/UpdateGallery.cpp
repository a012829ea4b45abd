// Renders the update card in each of its states over the chassis, one PNG each, for a look by
// eye: n5_update_gallery OUTPUT_FOLDER. With --e2e it renders instead the cards the end-to-end
// test expects to see on screen (release 1.1, build 13, over an installed 1.0.0 build 12, and the
// up-to-date card of build 13 once it has updated itself).
#include "chrome/HollinUpdateCard.h"
#include "design/Chassis.h"
#include "design/Theme.h"
#include "tests/support/ComponentTesting.h"
#include "tests/support/Gallery.h"
#include "update/Texts.h"

#include <iostream>

namespace
{
using n5::HollinUpdater;
using n5::HollinUpdate::Outcome;
using n5::HollinUpdate::Release;

// Paints only the chassis, so each snapshot shows the card over the same background the
// application uses.
class Window final : public juce::Component
{
public:
    void paint (juce::Graphics& g) override { n5::paintChassis (g, getLocalBounds().toFloat()); }
};

/** An updater whose feed answers at once with `answer` and whose install stops where the
    gallery wants a picture. */
struct Scene
{
    n5::MemoryKeyValueStore settings;
    // The feed's reply at each check. It starts as up to date, so a scene that sets nothing draws
    // the current card.
    Outcome answer = Outcome::current();
    // install calls this with its callbacks. A scene that installs must set it first, since
    // calling an empty std::function throws.
    std::function<std::string (const n5::HollinUpdate::InstallCallbacks&)> installing;
    bool holdJobs = false; ///< the feed has not answered yet
    // Jobs kept back while holdJobs is set. Nothing ever runs them, so the check never answers and
    // the card stays in its looking state.
    std::vector<std::function<void()>> held;
    std::unique_ptr<HollinUpdater> updater;

    // The installed build defaults to 12. The end-to-end set passes 13 to show the card once the
    // offered build is in place.
    explicit Scene (std::string build = "12")
    {
        HollinUpdater::Services s;
        s.available = true;
        s.version = "1.0.0";
        s.build = std::move (build); // as the end-to-end test's install folder
        s.settings = &settings;
        // Ignores its arguments and returns answer as it stands at call time, so a scene sets
        // answer before calling check.
        s.check = [this] (auto&, auto&) { return answer; };
        s.install = [this] (auto&, auto&, auto& callbacks) { return installing (callbacks); };
        // With holdJobs false, jobs run inline, and onMessageThread also calls straight through. A
        // check therefore completes within the call, and the card shows its final state before
        // shoot.
        s.inBackground = [this] (std::function<void()> job) {
            if (holdJobs)
                held.push_back (std::move (job));
            else
                job();
        };
        s.onMessageThread = [] (std::function<void()> call) { call(); };
        updater = std::make_unique<HollinUpdater> (std::move (s));
    }
};

// Snapshots the whole window at scale 1 into NAME.png in the folder. Prints the path on success
// and reports to stderr on failure.
bool save (juce::Component& window, const juce::File& folder, const juce::String& name)
{
    const auto image = window.createComponentSnapshot (window.getLocalBounds(), true, 1.0f);
    const auto file = folder.getChildFile (name + ".png");

    if (! n5::testkit::writePng (image, file))
    {
        std::cerr << "could not write " << name << "\n";
        return false;
    }

    std::cout << file.getFullPathName() << "\n";
    return true;
}

bool render (const juce::File& folder, const juce::String& name, const std::function<void (Scene&, std::function<bool()> shoot)>& play,
             std::string build = "12")
{
    // Every picture gets a fresh scene, window and card, so no state carries from one picture to
    // the next.
    Scene scene (std::move (build));
    Window window;
    window.setSize (919, 642);
    window.setVisible (true);
    // The card watches the scene's updater for the product tag "N-5", drawn in the brass theme,
    // and attaches itself to the window.
    n5::HollinUpdateCard card (*scene.updater, "N-5", n5::Theme::brass);
    card.attachTo (window);

    // ok stays false if play never calls shoot. shoot stores the result of save, so render returns
    // whether the picture was written.
    auto ok = false;
    play (scene, [&] { return ok = save (window, folder, name); });
    return ok;
}

/** The cards the end-to-end test expects to see on screen. */
bool endToEndCards (const juce::File& folder)
{
    // The offered release is version 1.1, build 13, with no notes and no change list (the two
    // std::nullopt fields).
    const Release offered { "1.1", "13", "http://127.0.0.1/N-5-1.1-13.tar.xz", std::nullopt, std::nullopt };
    auto ok = render (folder, "e2e-ready", [&] (Scene& s, auto shoot) {
        s.answer = Outcome::ready (offered);
        s.updater->check ("n-5");
        shoot();
    });
    // render comes first in each `render(...) && ok`, so every picture is still attempted after a
    // failure, and the total is false if any one failed.
    ok = render (folder, "e2e-looking", [&] (Scene& s, auto shoot) {
             s.holdJobs = true;
             s.updater->check ("n-5");
             shoot();
         }) &&
        ok;
    ok = render (folder, "e2e-current", [&] (Scene& s, auto shoot) {
             s.updater->check ("n-5");
             shoot();
         }) &&
        ok;
    // Same up-to-date answer as e2e-current, but over an installed build 13.
    ok = render (
             folder, "e2e-current-13", [&] (Scene& s, auto shoot) {
                 s.updater->check ("n-5");
                 shoot();
             },
             "13") &&
        ok;
    return ok;
}

/** The card in each of its states. */
bool everyState (const juce::File& folder)
{
    std::vector<std::string> changes;
    // Ten one-sentence changes and sixty repeats of a sentence give the card a long list and long
    // notes to lay out.
    for (int i = 1; i <= 10; ++i)
        changes.push_back ("Change number " + std::to_string (i) + " of the release, in a sentence of its own");

    const Release release { "1.1", "13", "https://hollin.audio/N-5-1.1-13.tar.xz", "Faster start. The needle settles sooner on low strings.", changes };
    std::string longNotes;
    for (int i = 0; i < 60; ++i)
        longNotes += "Notes that go on and on, line after line. ";

    auto ok = render (folder, "update-ready", [&] (Scene& s, auto shoot) {
        s.answer = Outcome::ready (release);
        s.updater->check ("n-5");
        shoot();
    });

    ok = render (folder, "update-ready-long-notes", [&] (Scene& s, auto shoot) {
             s.answer = Outcome::ready ({ "1.1", "13", release.dmg, longNotes, std::nullopt });
             s.updater->check ("n-5");
             shoot();
         }) &&
        ok;

    // install reports progress 0.125, which the file name gives as 13 percent. The picture is
    // taken while still inside install, so it shows the working state. The error text is returned
    // only after the shot.
    ok = render (folder, "update-working-13-percent", [&] (Scene& s, auto shoot) {
             s.answer = Outcome::ready (release);
             s.updater->check ("n-5");
             // The lambda captures shoot by reference. It is called only during install just
             // below, while play's arguments are still alive.
             s.installing = [&] (auto& callbacks) {
                 callbacks.progress (0.125);
                 shoot();
                 return std::string (n5::HollinUpdate::text::imageWouldNotOpen);
             };
             s.updater->install (release);
         }) &&
        ok;

    // The feed fails with the noLine text, giving the failed card.
    ok = render (folder, "update-failed", [&] (Scene& s, auto shoot) {
             s.answer = Outcome::failed (n5::HollinUpdate::text::noLine);
             s.updater->check ("n-5");
             shoot();
         }) &&
        ok;

    ok = render (folder, "update-current", [&] (Scene& s, auto shoot) {
             s.updater->check ("n-5");
             shoot();
         }) &&
        ok;

    // holdJobs keeps the check's job queued, so the card is shot while it is still looking.
    ok = render (folder, "update-looking", [&] (Scene& s, auto shoot) {
             s.holdJobs = true;
             s.updater->check ("n-5");
             shoot();
         }) &&
        ok;

    return ok;
}
} // namespace

// "--e2e" is the one option passed to galleryMain. With it only the end-to-end cards are drawn;
// otherwise every state is drawn.
int main (int argc, char** argv)
{
    return n5::testkit::galleryMain (argc, argv, { "--e2e" }, [] (const juce::File& folder, const juce::String& option) {
        return option == "--e2e" ? endToEndCards (folder) : everyState (folder);
    });
}
