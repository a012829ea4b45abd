/*
 * Checks the fixed chord-shape table: for each root and quality the named guitar shapes come back
 * in the order Open, E-shape, A-shape, with some of them left out, roots wrap modulo 12, and every
 * fret lies between the muted marker and 13. Shapes are compared as one string built by the local
 * describe helper, so a failure prints the whole list at once.
 */
#include "theory/ChordLibrary.h"

#include <gtest/gtest.h>

namespace n5
{

namespace
{
// "Open -1 3 2 0 1 0 | E-shape 8 10 10 9 8 8": the list as a guitarist would read it.
std::string describe (const std::vector<ChordLibrary::NamedShape>& shapes)
{
    std::string text;
    for (const auto& s : shapes)
    {
        // The bar goes only between shapes, so a single shape has no leading separator and an
        // empty list gives "", as the aug cases expect.
        text += (text.empty() ? "" : " | ") + s.label;
        for (const auto fret : s.shape.frets)
            text += " " + std::to_string (fret);
    }
    return text;
}
} // namespace

TEST (ChordLibrary, ShapesInOrderOpenEShapeAShape)
{
    const struct
    {
        int root;
        ChordQuality quality;
        const char* shapes;
    } cases[] {
        { 0, ChordQuality::major, "Open -1 3 2 0 1 0 | E-shape 8 10 10 9 8 8 | A-shape -1 3 5 5 5 3" },
        { 4, ChordQuality::major, "Open 0 2 2 1 0 0 | A-shape -1 7 9 9 9 7" },
        { 9, ChordQuality::minor, "Open -1 0 2 2 1 0 | E-shape 5 7 7 5 5 5" },
        { 5, ChordQuality::major, "E-shape 1 3 3 2 1 1 | A-shape -1 8 10 10 10 8" },
        { 11, ChordQuality::dim, "E-shape 7 8 9 7 -1 -1 | A-shape -1 2 3 4 3 -1" },
        { 3, ChordQuality::major, "E-shape 11 13 13 12 11 11 | A-shape -1 6 8 8 8 6" },
        { 2, ChordQuality::minor, "Open -1 -1 0 2 3 1 | E-shape 10 12 12 10 10 10 | A-shape -1 5 7 7 6 5" },
        { 4, ChordQuality::dim, "A-shape -1 7 8 9 8 -1" },
        { 9, ChordQuality::dim, "E-shape 5 6 7 5 -1 -1" },
        { 3, ChordQuality::aug, "" },
        { 0, ChordQuality::aug, "" },
    };

    // In the cases the barre shapes sit where the root falls on the low strings: C major's E-shape
    // is at fret (0 − 4) mod 12 = 8 and its A-shape at (0 − 9) mod 12 = 3. Where that fret would
    // be 0, as for E (4) on the E-shape or A minor (9) on the A-shape, no barre shape is listed;
    // D♯ (3) puts the E-shape at 11, reaching fret 13.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (std::to_string (c.root) + " " + std::string (rawValue (c.quality)));
        EXPECT_EQ (describe (ChordLibrary::shapes (c.root, c.quality)), c.shapes);
    }
}

TEST (ChordLibrary, RootIsTakenModulo12)
{
    // 12, -12 and 24 all reduce to 0, so each must give exactly the shapes of C, negative roots
    // included.
    for (const auto quality : allChordQualities)
        for (const int root : { 12, -12, 24 })
        {
            SCOPED_TRACE (root);
            EXPECT_EQ (ChordLibrary::shapes (root, quality), ChordLibrary::shapes (0, quality));
        }
}

TEST (ChordLibrary, EveryShapeHasSixStringsWithinTheThirteenthFret)
{
    for (int root = 0; root < 12; ++root)
        for (const auto quality : allChordQualities)
            for (const auto& s : ChordLibrary::shapes (root, quality))
            {
                SCOPED_TRACE (std::to_string (root) + " " + s.label);
                for (const auto fret : s.shape.frets)
                {
                    // The lower bound is the muted marker, so a string not played passes; the
                    // upper bound admits D♯ major's E-shape, whose top fret is 13.
                    EXPECT_GE (fret, GuitarShape::muted);
                    EXPECT_LE (fret, 13);
                }
            }
}

} // namespace n5
