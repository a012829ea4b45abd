// Every field-manual figure at a narrow and a wide card width, written as PNG files into the
// folder named on the command line for a person to compare with the design. Fails unless every
// picture was written and reads back at the size of its figure.
#include "design/IdealSize.h"
#include "design/Theme.h"
#include "manual/FieldManualFigures.h"
#include "tests/support/ComponentTesting.h"
#include "tests/support/Gallery.h"

#include <iostream>

namespace
{

constexpr float scale = 2.0f;
constexpr int margin = 16;

const char* const ids[] { "layout", "signal", "needle", "lcd", "strings", "rack",
                          "idea", "key", "chords", "map", "practice", "folds" };
constexpr int widths[] { 300, 640 };

bool render (const juce::File& folder, const juce::String& id, int width)
{
    auto figure = n5::makeFieldManualFigure (id);
    const auto* sized = dynamic_cast<const n5::IdealSize*> (figure.get());

    if (sized == nullptr)
    {
        std::cerr << id << ": no figure\n";
        return false;
    }

    figure->setSize (width, (int) std::ceil (sized->getIdealHeight ((float) width)));

    // On the entry card's ground, as the manual shows it.
    const auto file = folder.getChildFile (id + "-" + juce::String (width) + ".png");
    if (! n5::testkit::savePicture (*figure, file, scale, margin, n5::Theme::panel))
    {
        std::cerr << "could not write " << file.getFullPathName() << "\n";
        return false;
    }

    const auto written = juce::ImageFileFormat::loadFrom (file);
    const auto expectedWidth = juce::roundToInt ((float) (figure->getWidth() + 2 * margin) * scale);
    const auto expectedHeight = juce::roundToInt ((float) (figure->getHeight() + 2 * margin) * scale);

    if (written.getWidth() != expectedWidth || written.getHeight() != expectedHeight)
    {
        std::cerr << file.getFullPathName() << ": " << written.getWidth() << " x " << written.getHeight()
                  << ", expected " << expectedWidth << " x " << expectedHeight << "\n";
        return false;
    }

    std::cout << file.getFullPathName() << "\n";
    return true;
}

} // namespace

int main (int argc, char** argv)
{
    return n5::testkit::galleryMain (argc, argv, [] (const juce::File& folder) {
        auto ok = true;
        for (const auto* id : ids)
            for (const auto width : widths)
                ok = render (folder, id, width) && ok;

        return ok;
    });
}
