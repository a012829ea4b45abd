#pragma once

#include <string_view>

namespace n5::HollinUpdate
{

/** True when the dotted text a (a build or a version) is later than b.

    Both are split at every "." with empty pieces dropped; each piece reads as a signed 64-bit
    decimal integer (an optional sign, then digits only), and anything else, or a number that does
    not fit, counts as 0. The lists are compared position by position, a missing piece counting 0:
    "1.10" is later than "1.9", "2" equals "2.0", "1.b" equals "1.0".
*/
bool newer (std::string_view a, std::string_view b);

} // namespace n5::HollinUpdate
