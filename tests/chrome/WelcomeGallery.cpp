// Renders the application's welcome card over the chassis at a few window sizes, at rest, one PNG
// each, for a look by eye (scripts/test runs it and keeps the pictures): n5_chrome_gallery OUTPUT_FOLDER.
#include "chrome/N5Welcome.h"
#include "design/Chassis.h"
#include "tests/support/ComponentTesting.h"
#include "tests/support/Gallery.h"

#include <iostream>

namespace
{
class Window final : public juce::Component
{
public:
    void paint (juce::Graphics& g) override { n5::paintChassis (g, getLocalBounds().toFloat()); }
};

bool render (const juce::File& folder, const juce::String& name, int width, int height)
{
    n5::MemoryKeyValueStore settings;
    n5::NotificationCenter centre;
    Window window;
    window.setSize (width, height);
    window.setVisible (true);

    n5::HollinWelcome::Card card (
        n5::n5WelcomeContent(),
        { settings, centre, false },
        [] (auto) {},
        [] (int, std::function<void()> call) { call(); });
    card.attachTo (window);
    card.contentAppeared();

    // Let the fade-in finish, and whatever else moves.
    n5::testkit::runMessagesUntil ([&] { return card.getAlpha() >= 1.0f; }, std::chrono::seconds (2));
    const auto atRest = n5::testkit::settle (window);

    const auto image = window.createComponentSnapshot (window.getLocalBounds(), true, 1.0f);
    const auto file = folder.getChildFile (name + ".png");

    if (! atRest || ! card.isUp() || card.getAlpha() < 1.0f || ! n5::testkit::writePng (image, file))
    {
        std::cerr << "could not render " << name << "\n";
        return false;
    }

    std::cout << file.getFullPathName() << "\n";
    return true;
}
} // namespace

int main (int argc, char** argv)
{
    return n5::testkit::galleryMain (argc, argv, [] (const juce::File& folder) {
        auto ok = render (folder, "welcome-919x642", 919, 642);
        ok = render (folder, "welcome-narrow-380x642", 380, 642) && ok;
        ok = render (folder, "welcome-short-919x420", 919, 420) && ok;
        return ok;
    });
}
