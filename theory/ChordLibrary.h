#pragma once

#include "theory/Chord.h"
#include "theory/GuitarShape.h"

#include <string>
#include <vector>

namespace n5::ChordLibrary
{

/** One way to finger a chord, with its label: "Open", "E-shape" or "A-shape". */
struct NamedShape
{
    std::string label;
    GuitarShape shape;

    bool operator== (const NamedShape&) const = default;
};

/** Up to three shapes for a chord in standard tuning, always in the order Open, E-shape, A-shape.
    The root is any pitch class (taken modulo 12); augmented chords get none.
*/
std::vector<NamedShape> shapes (int root, ChordQuality quality);

} // namespace n5::ChordLibrary
