#include "update/ReleaseCheck.h"

#include <vector>

namespace n5::update
{
namespace
{
namespace fs = std::filesystem;

bool isPlainFile (const fs::path& path)
{
    std::error_code error;
    return fs::symlink_status (path, error).type() == fs::file_type::regular;
}
} // namespace

ReleaseLayout ReleaseLayout::of (const HollinUpdate::Installation& installation)
{
    return { installation.bundle.identifier, installation.executable.lexically_relative (installation.folder) };
}

std::variant<HollinUpdate::Installation, std::string> unpackedRelease (const fs::path& image, const ReleaseLayout& layout)
{
    std::error_code error;
    std::vector<fs::path> entries;

    for (const auto& entry : fs::directory_iterator (image, error))
        entries.push_back (entry.path());

    if (error || entries.size() != 1)
        return "its top holds " + std::to_string (entries.size()) + " entries, not one folder";

    const auto& folder = entries[0];
    const auto name = folder.filename().string();

    if (fs::symlink_status (folder, error).type() != fs::file_type::directory)
        return "its top holds " + name + ", which is not a folder";

    const auto bundle = HollinUpdate::readBundle (folder);
    const auto program = folder / layout.program;
    const auto helper = fs::path ("bin") / HollinUpdate::swapHelperName;

    if (! bundle)
        return "no " + name + "/bundle.json that names an \"identifier\"";

    if (bundle->identifier != layout.identifier)
        return name + "/bundle.json names \"" + bundle->identifier + "\", not \"" + layout.identifier + "\"";

    for (const auto& needed : { layout.program, helper })
        if (! isPlainFile (folder / needed))
            return "no plain file " + (fs::path (name) / needed).string();

    return HollinUpdate::Installation { folder, program, *bundle };
}

Unpacked checkRelease (int archive, const ReleaseLayout& layout, const fs::path& scratch, const ExtractLimits& limits)
{
    auto unpacked = extractTarXz (archive, scratch, limits);

    if (! unpacked)
        return unpacked;

    const auto release = unpackedRelease (scratch, layout);

    if (const auto* fault = std::get_if<std::string> (&release))
        unpacked.fault = *fault;

    return unpacked;
}

} // namespace n5::update
