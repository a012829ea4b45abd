/*
 * Maps an entry id to a newly made figure by a linear search of a fixed table of id and factory
 * pairs. Ids compare exactly, and any id not in the table yields nullptr.
 */
#include "manual/FieldManualFigures.h"

#include "manual/figures/Figures.h"

#include <array>
#include <utility>

namespace n5
{

std::unique_ptr<juce::Component> makeFieldManualFigure (const juce::String& id)
{
    using Make = std::unique_ptr<figures::Figure> (*)();

    // The array size, 12, equals the row count, so a new row needs the size raised along with it.
    static constexpr std::array<std::pair<const char*, Make>, 12> table { {
        { "layout", &figures::layoutFigure },
        { "signal", &figures::signalFigure },
        { "needle", &figures::needleFigure },
        { "lcd", &figures::lcdFigure },
        { "strings", &figures::stringsFigure },
        { "rack", &figures::rackFigure },
        { "idea", &figures::ideaFigure },
        { "key", &figures::keyFigure },
        { "chords", &figures::chordsFigure },
        { "map", &figures::mapFigure },
        { "practice", &figures::practiceFigure },
        { "folds", &figures::foldsFigure },
    } };

    // Exact text: "Practice" is not "practice".
    for (const auto& [figured, make] : table)
        if (id == figured)
            return make();

    return nullptr;
}

} // namespace n5
