#pragma once

#include "theory/Scale.h"
#include "theory/ScaleType.h"

#include <optional>
#include <stdexcept>
#include <string_view>

namespace n5::testkit
{

/** An ordinary scale type or a maqam by its name. */
inline const ScaleType& scaleNamed (std::string_view name)
{
    for (const auto* list : { &ScaleType::all(), &ScaleType::maqamat() })
        for (const auto& type : *list)
            if (type.name == name)
                return type;

    throw std::invalid_argument ("no such scale type");
}

/** The key's chord on a degree, if it has one. */
inline std::optional<DiatonicChord> degreeOf (const Scale& scale, int degree)
{
    for (auto& chord : scale.diatonicChords())
        if (chord.degree == degree)
            return chord;

    return std::nullopt;
}

} // namespace n5::testkit
