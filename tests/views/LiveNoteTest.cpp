/*
 * Checks which repaint callbacks LiveNote::set fires for each change of note. Every case first
 * sets the starting note with callbacks that do nothing, then sets the target. It records whether
 * the whole-view callback ran and which single notes the per-note callback received.
 */
#include "views/LiveNote.h"

#include <gtest/gtest.h>

#include <vector>

namespace n5
{

// Showing or hiding the live note fades every mark; a move repaints just two notes.
TEST (LiveNote, RepaintsOnlyWhatAChangeTouches)
{
    const struct
    {
        const char* what;
        std::optional<int> from, to;
        bool all;
        std::vector<int> notes;
    } cases[] { { "nothing heard, still nothing", std::nullopt, std::nullopt, false, {} },
                { "a note appears", std::nullopt, 64, true, {} },
                { "the note goes", 64, std::nullopt, true, {} },
                { "the same note again", 64, 64, false, {} },
                { "a move to another note", 64, 65, false, { 64, 65 } } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        LiveNote live;
        // Callbacks from reaching the starting note are thrown away, so only the second change is
        // measured.
        live.set (
            c.from, [] {}, [] (int) {});

        bool all = false;
        std::vector<int> notes;
        live.set (
            c.to, [&] { all = true; }, [&] (int midi) { notes.push_back (midi); });

        EXPECT_EQ (live.get(), c.to);
        EXPECT_EQ (all, c.all);
        EXPECT_EQ (notes, c.notes);
    }
}

} // namespace n5
