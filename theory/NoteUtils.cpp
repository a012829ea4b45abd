#include "theory/NoteUtils.h"

#include <cmath>

namespace n5::NoteUtils
{

static_assert (pitchClass (-1) == 11 && pitchClass (-12) == 0 && pitchClass (13) == 1);
static_assert (octave (60) == 4 && octave (0) == -1 && octave (-1) == -2 && octave (-12) == -2);

std::optional<DetectedNote> note (double frequency)
{
    if (! (frequency > 0.0) || ! std::isfinite (frequency))
        return std::nullopt;

    // log2 of each side apart: frequency / 440 underflows to zero for the smallest denormals.
    const double exact = 12.0 * (std::log2 (frequency) - std::log2 (440.0)) + 69.0;

    // Every finite positive double lands within about +-13000, so the cast is safe;
    // std::round takes halves away from zero, so a half-way pitch is the upper note, 50 cents flat.
    const auto midi = static_cast<int> (std::round (exact));
    const int pc = pitchClass (midi);

    return DetectedNote { std::string (names[static_cast<std::size_t> (pc)]),
                          octave (midi),
                          pc,
                          NoteUtils::frequency (midi),
                          (exact - midi) * 100.0 };
}

} // namespace n5::NoteUtils
