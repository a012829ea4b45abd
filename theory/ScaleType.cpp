/*
 * Holds the two fixed scale catalogues as function-local statics, built on first call and returned
 * by reference from then on.
 */
#include "theory/ScaleType.h"

namespace n5
{

const std::vector<ScaleType>& ScaleType::all()
{
    // Element 0 must stay Major, the default key's scale. Major Pentatonic and Tizita share
    // intervals but stay distinct, since a type's identity is its name.
    static const std::vector<ScaleType> scales {
        { "Major", { 0, 2, 4, 5, 7, 9, 11 } },
        { "Minor", { 0, 2, 3, 5, 7, 8, 10 } },
        { "Major Pentatonic", { 0, 2, 4, 7, 9 } },
        { "Minor Pentatonic", { 0, 3, 5, 7, 10 } },
        { "Blues", { 0, 3, 5, 6, 7, 10 } },
        { "Tizita", { 0, 2, 4, 7, 9 } },
        { "Tizita Minor", { 0, 2, 3, 7, 8 } },
        { "Dorian", { 0, 2, 3, 5, 7, 9, 10 } },
        { "Phrygian", { 0, 1, 3, 5, 7, 8, 10 } },
        { "Lydian", { 0, 2, 4, 6, 7, 9, 11 } },
        { "Mixolydian", { 0, 2, 4, 5, 7, 9, 10 } },
        { "Locrian", { 0, 1, 3, 5, 6, 8, 10 } },
        { "Harmonic Minor", { 0, 2, 3, 5, 7, 8, 11 } },
    };
    return scales;
}

const std::vector<ScaleType>& ScaleType::maqamat()
{
    static const std::vector<ScaleType> scales {
        { "Hijaz", { 0, 1, 4, 5, 7, 8, 10 } },
        { "Hijaz Kar", { 0, 1, 4, 5, 7, 8, 11 } },
        { "Nahawand", { 0, 2, 3, 5, 7, 8, 10 } },
        { "Kurd", { 0, 1, 3, 5, 7, 8, 10 } },
        { "Nikriz", { 0, 2, 3, 6, 7, 9, 10 } },
        { "Athar Kurd", { 0, 1, 3, 6, 7, 8, 11 } },
        { "Ajam", { 0, 2, 4, 5, 7, 9, 11 } },
    };
    return scales;
}

} // namespace n5
