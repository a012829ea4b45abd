/*
 * Names a MIDI note by pitch class and octave, e.g. 69 gives "A4".
 */
#include "theory/Theory.h"

#include "theory/NoteUtils.h"

namespace n5::Theory
{

std::string name (int midi)
{
    return std::string (NoteUtils::names[static_cast<std::size_t> (NoteUtils::pitchClass (midi))]) + std::to_string (NoteUtils::octave (midi));
}

} // namespace n5::Theory
