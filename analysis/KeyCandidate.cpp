/*
 * Builds a key's display name from the tonic's pitch class and its mode.
 */
#include "analysis/KeyCandidate.h"

#include "theory/NoteUtils.h"

namespace n5
{

std::string KeyCandidate::name() const
{
    return std::string (NoteUtils::names[static_cast<std::size_t> (NoteUtils::pitchClass (root))]) + (isMinor ? " Minor" : " Major");
}

} // namespace n5
