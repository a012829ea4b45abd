#pragma once

#include "update/Installation.h"
#include "update/SafeExtract.h"

#include <filesystem>
#include <string>
#include <variant>

namespace n5::update
{

/** What an install asks of an unpacked release besides what the unpacking allows: one folder at
    the archive's top, whose bundle.json names the running identifier, holding the program where
    the running one lies and the swap helper, both plain files. */
struct ReleaseLayout
{
    std::string identifier;        ///< bundle.json's "identifier", e.g. "audio.hollin.n-5"
    std::filesystem::path program; ///< relative to the install folder, e.g. bin/N-5

    static ReleaseLayout of (const HollinUpdate::Installation& installation);
};

/** The install folder an unpacked release in `image` holds, or why it holds none as the layout
    asks. [any thread] */
std::variant<HollinUpdate::Installation, std::string> unpackedRelease (const std::filesystem::path& image, const ReleaseLayout& layout);

/** A release's archive (an open file) as the updater takes it: unpacked into `scratch` (an empty
    folder) within the limits, then its layout checked. The fault says why the updater would
    refuse it. [any thread] */
Unpacked checkRelease (int archive, const ReleaseLayout& layout, const std::filesystem::path& scratch, const ExtractLimits& limits = {});

} // namespace n5::update
