/*
 * Compares dotted version texts: pieces splits a text at its dots into integers through
 * pieceValue, and newer walks both lists together, reading a missing piece as 0 and deciding at
 * the first position that differs.
 */
#include "update/VersionRule.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <vector>

namespace n5::HollinUpdate
{
namespace
{
std::int64_t pieceValue (std::string_view piece)
{
    // An optional sign, then digits only; anything else counts as 0.
    const bool negative = piece.starts_with ('-');

    if (negative || piece.starts_with ('+'))
        piece.remove_prefix (1);

    if (piece.empty() || ! std::all_of (piece.begin(), piece.end(), [] (char c) { return c >= '0' && c <= '9'; }))
        return 0;

    std::int64_t value = 0;
    const auto* end = piece.data() + piece.size();
    // A number past the int64 range sets result_out_of_range, so it counts as 0.
    const auto [stop, error] = std::from_chars (piece.data(), end, value);

    if (error != std::errc() || stop != end)
        return 0;

    return negative ? -value : value;
}

std::vector<std::int64_t> pieces (std::string_view text)
{
    std::vector<std::int64_t> values;

    while (! text.empty())
    {
        const auto dot = text.find ('.');
        const auto piece = text.substr (0, dot);

        if (! piece.empty())
            values.push_back (pieceValue (piece));

        // Consecutive dots give empty pieces that are skipped: "1..2" reads as {1, 2}.
        text = dot == std::string_view::npos ? std::string_view() : text.substr (dot + 1);
    }

    return values;
}
} // namespace

bool newer (std::string_view a, std::string_view b)
{
    const auto left = pieces (a);
    const auto right = pieces (b);

    // Example: "1.10" against "1.9" gives {1,10} and {1,9}; at index 1, 10 > 9, so true.
    for (std::size_t i = 0; i < std::max (left.size(), right.size()); ++i)
    {
        const auto x = i < left.size() ? left[i] : 0;
        const auto y = i < right.size() ? right[i] : 0;

        if (x != y)
            return x > y;
    }

    // Equal lists, such as "2" and "2.0", are not newer either way.
    return false;
}

} // namespace n5::HollinUpdate
