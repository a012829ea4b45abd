/*
 * Assembles the manual pages' Content for N-5: the plate name, brass ink, search hint, the set of
 * figured ids, the close callback, a jump handler that returns no component, the figure factory
 * and the book. make passes the shelf book by default.
 */
#include "manual/FieldManualView.h"

#include "design/Theme.h"
#include "manual/FieldManualFigures.h"

namespace n5
{

const char* const FieldManualView::hint = "NEEDLE, CAPO, DETECT, CHORDS";

const std::set<juce::String>& FieldManualView::figured()
{
    // Lists the same twelve ids as the factory table in FieldManualFigures.cpp.
    static const std::set<juce::String> ids { "layout", "signal", "needle", "lcd", "strings", "rack",
                                              "idea", "key", "chords", "map", "practice", "folds" };
    return ids;
}

std::unique_ptr<juce::Component> FieldManualView::figure (const juce::String& id)
{
    return makeFieldManualFigure (id);
}

HollinManualInk FieldManualView::ink()
{
    return { Theme::brass, Theme::brass, Theme::onBrass };
}

HollinManualPages::Content FieldManualView::content (std::function<void()> close, HollinManualBook book)
{
    // The jump callback always returns an empty component pointer.
    return { "N-5", ink(), hint, figured(), std::move (close), [] (HollinManualPages::Jump) { return std::unique_ptr<juce::Component>(); }, [] (const juce::String& id) { return figure (id); }, std::move (book), {}, false };
}

std::unique_ptr<HollinManualPages> FieldManualView::make (std::function<void()> close)
{
    return std::make_unique<HollinManualPages> (content (std::move (close)));
}

} // namespace n5
