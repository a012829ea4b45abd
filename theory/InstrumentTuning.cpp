#include "theory/InstrumentTuning.h"

#include <cctype>

namespace n5
{

namespace
{
// ASCII letters only, with the standard library alone; the views upper-case what is shown with
// the full Unicode tables.
std::string upperCased (std::string_view text)
{
    std::string upper (text);
    for (auto& c : upper)
        c = static_cast<char> (std::toupper (static_cast<unsigned char> (c)));
    return upper;
}
} // namespace

std::string InstrumentTuning::id() const
{
    return std::string (rawValue (instrument)) + " " + name;
}

std::string InstrumentTuning::rackLabel() const
{
    if (instrument == InstrumentKind::piano)
        return "PIANO";

    return upperCased (rawValue (instrument)) + " · " + upperCased (name);
}

} // namespace n5
