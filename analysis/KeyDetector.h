#pragma once

#include "analysis/KeyCandidate.h"

#include <optional>
#include <span>

namespace n5::KeyDetector
{

/** The best of the 24 major and minor keys for a 12-bin pitch-class profile (C first) and a
    12-bin bass profile: the Pearson correlation of the profile with each key's rotated Temperley
    profile, plus 0.7 times the bass share of the key's tonic; confidence is that score capped at 1.
    Ties keep the earlier key, majors before minors, lower roots first. Nothing when `chroma` does
    not have 12 bins or is flat; a bass profile without 12 bins or without energy adds nothing.
    [any thread] */
std::optional<KeyCandidate> bestKey (std::span<const double> chroma, std::span<const double> bass);

} // namespace n5::KeyDetector
