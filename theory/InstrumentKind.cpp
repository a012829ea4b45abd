/*
 * Converts an instrument kind to and from its raw text through a table indexed by the enum's
 * value, so the table must follow the enum's declaration order.
 */
#include "theory/InstrumentKind.h"

namespace n5
{

namespace
{
constexpr std::array<std::string_view, 4> rawValues { "Piano", "Guitar", "Bass", "Oud" };
}

std::string_view rawValue (InstrumentKind kind) noexcept
{
    return rawValues[static_cast<std::size_t> (kind)];
}

std::optional<InstrumentKind> instrumentKindFromRaw (std::string_view raw) noexcept
{
    for (const auto kind : allInstrumentKinds)
        if (rawValue (kind) == raw)
            return kind;

    return std::nullopt;
}

} // namespace n5
