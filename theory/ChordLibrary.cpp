/*
 * Lists guitar fingerings for a triad in standard tuning. A fixed open-chord table is tried first.
 * Then movable barre forms based on the open E and A chords are shifted up to the fret where their
 * root falls. A barre that would land on fret 0 is left out, and augmented triads have no forms,
 * so they get no shapes at all.
 */
#include "theory/ChordLibrary.h"

#include "theory/NoteUtils.h"

#include <optional>

namespace n5::ChordLibrary
{

namespace
{
// A short alias so the shape tables line up; it marks a string that is not played.
constexpr int x = GuitarShape::muted;

// Pitch classes of the open sixth and fifth strings: where the barre forms find their root.
constexpr int lowE = 4;
constexpr int openA = 9;

struct OpenShape
{
    int root;
    ChordQuality quality;
    GuitarShape shape;
};

// Keyed by root pitch class and quality; only these eight open chords exist. Lookup is a linear
// scan.
constexpr OpenShape openShapes[] {
    { 0, ChordQuality::major, { { x, 3, 2, 0, 1, 0 } } },
    { 2, ChordQuality::major, { { x, x, 0, 2, 3, 2 } } },
    { 2, ChordQuality::minor, { { x, x, 0, 2, 3, 1 } } },
    { 4, ChordQuality::major, { { 0, 2, 2, 1, 0, 0 } } },
    { 4, ChordQuality::minor, { { 0, 2, 2, 0, 0, 0 } } },
    { 7, ChordQuality::major, { { 3, 2, 0, 0, 0, 3 } } },
    { 9, ChordQuality::major, { { x, 0, 2, 2, 2, 0 } } },
    { 9, ChordQuality::minor, { { x, 0, 2, 2, 1, 0 } } },
};

std::optional<GuitarShape> openShape (int root, ChordQuality quality)
{
    for (const auto& entry : openShapes)
        if (entry.root == root && entry.quality == quality)
            return entry.shape;

    return std::nullopt;
}

// Offsets above the barre fret f; muted strings stay muted.
using Form = std::array<int, 6>;

// Offsets for the E-based barre. The diminished form mutes the two highest strings.
std::optional<Form> eForm (ChordQuality quality)
{
    switch (quality)
    {
        case ChordQuality::major:
            return Form { 0, 2, 2, 1, 0, 0 };
        case ChordQuality::minor:
            return Form { 0, 2, 2, 0, 0, 0 };
        case ChordQuality::dim:
            return Form { 0, 1, 2, 0, x, x };
        case ChordQuality::aug:
            break;
    }
    return std::nullopt;
}

std::optional<Form> aForm (ChordQuality quality)
{
    switch (quality)
    {
        case ChordQuality::major:
            return Form { x, 0, 2, 2, 2, 0 };
        case ChordQuality::minor:
            return Form { x, 0, 2, 2, 1, 0 };
        case ChordQuality::dim:
            return Form { x, 0, 1, 2, 1, x };
        case ChordQuality::aug:
            break;
    }
    return std::nullopt;
}

// Adds the barre fret to each offset and leaves muted strings muted; e.g. the E major form at fret
// 8 gives 8 10 10 9 8 8.
GuitarShape atFret (const Form& form, int fret)
{
    GuitarShape shape;
    for (std::size_t s = 0; s < form.size(); ++s)
        shape.frets[s] = form[s] == x ? x : fret + form[s];
    return shape;
}
} // namespace

std::vector<NamedShape> shapes (int root, ChordQuality quality)
{
    // Wrapping first lets any integer root work, and gives the open table the 0 to 11 key it
    // expects.
    const int r = NoteUtils::pitchClass (root);
    std::vector<NamedShape> result;

    if (const auto open = openShape (r, quality))
        result.push_back ({ "Open", *open });

    // A barre at fret 0 is the open E or A chord itself, which the open table covers.
    if (const int fret = NoteUtils::pitchClass (r - lowE); fret != 0)
        if (const auto form = eForm (quality))
            result.push_back ({ "E-shape", atFret (*form, fret) });

    // For a C root, the A form's barre lands at pitchClass(0 - 9) = 3, giving x 3 5 5 5 3.
    if (const int fret = NoteUtils::pitchClass (r - openA); fret != 0)
        if (const auto form = aForm (quality))
            result.push_back ({ "A-shape", atFret (*form, fret) });

    return result;
}

} // namespace n5::ChordLibrary
