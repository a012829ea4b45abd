#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace n5
{

/** The instruments the key map serves. */
enum class InstrumentKind
{
    piano,
    guitar,
    bass,
    oud
};

/** Every instrument in listing order: piano, guitar, bass, oud. */
inline constexpr std::array<InstrumentKind, 4> allInstrumentKinds { InstrumentKind::piano, InstrumentKind::guitar,
                                                                    InstrumentKind::bass, InstrumentKind::oud };

/** The instrument's raw text and identity: "Piano", "Guitar", "Bass" or "Oud". */
std::string_view rawValue (InstrumentKind kind) noexcept;

/** The instrument named by its exact raw text (case included); none for any other text. */
std::optional<InstrumentKind> instrumentKindFromRaw (std::string_view raw) noexcept;

} // namespace n5
