#pragma once

#include "manual/HollinManualPages.h"

#include <functional>
#include <memory>
#include <set>

namespace n5
{

/** N-5's field manual: the manual's pages with N-5's plate, brass ink, search hint, book and
    figures. The root view presents it over the window and the close key or Escape takes it
    away. Each one starts at the top of the book with an empty search. [message thread]
*/
struct FieldManualView
{
    /** The ids of the entries drawn with a figure. */
    static const std::set<juce::String>& figured();

    /** The figure of an entry id, exactly as written; nullptr (nothing, no room) for others. */
    static std::unique_ptr<juce::Component> figure (const juce::String& id);

    /** Brass on the chassis. */
    static HollinManualInk ink();

    /** "NEEDLE, CAPO, DETECT, CHORDS": names off the faceplate that find entries. */
    static const char* const hint;

    /** What the pages are made of: this book (the deliverable's own unless given) and close. */
    static HollinManualPages::Content content (std::function<void()> close, HollinManualBook book = HollinManualBook::shelf());

    /** The manual, ready to show. */
    static std::unique_ptr<HollinManualPages> make (std::function<void()> close);
};

} // namespace n5
