/*
 * Decides whether the updater takes a release archive, given as an open descriptor, for both the
 * install and the release check. takeRelease checks the file's size before reading it, then
 * unpacks it into the scratch folder within limits. It then checks the layout: one top folder, a
 * matching identifier, and program and swap helper as plain files. Next it opens both programs the
 * way the swap will, and finally requires a build later than 0. Each failure becomes a Refusal
 * that pairs the user-facing text with a detailed reason. checkRelease reduces the result to the
 * Unpacked form the release check reports.
 */
#include "update/ReleaseCheck.h"

#include "update/SafeFolders.h"
#include "update/Swap.h"
#include "update/Texts.h"
#include "update/VersionRule.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <vector>

namespace n5::update
{
namespace
{
namespace fs = std::filesystem;
namespace text = HollinUpdate::text;

bool isPlainFile (const fs::path& path)
{
    std::error_code error;
    // symlink_status does not follow links, so a link to a regular file is not plain; on an error
    // the type is not regular, giving false.
    return fs::symlink_status (path, error).type() == fs::file_type::regular;
}

// The install folder an unpacked release in `image` holds, or why it holds none as the layout asks.
std::variant<HollinUpdate::Installation, std::string> unpackedRelease (const fs::path& image, const ReleaseLayout& layout)
{
    std::error_code error;
    std::vector<fs::path> entries;

    for (const auto& entry : fs::directory_iterator (image, error))
        entries.push_back (entry.path());

    // An archive whose top holds N-5/ and README gives "its top holds 2 entries, not one folder";
    // an unreadable scratch folder is refused here too.
    if (error || entries.size() != 1)
        return "its top holds " + std::to_string (entries.size()) + " entries, not one folder";

    const auto& folder = entries[0];
    const auto name = folder.filename().string();

    // A link to a folder is refused, since its own type is symlink, not directory.
    if (fs::symlink_status (folder, error).type() != fs::file_type::directory)
        return "its top holds " + name + ", which is not a folder";

    const auto bundle = HollinUpdate::readBundle (folder);
    const auto program = folder / layout.program;
    const auto helper = fs::path ("bin") / HollinUpdate::swapHelperName;

    if (! bundle)
        return "no " + name + "/bundle.json that names an \"identifier\"";

    // The identifier must match exactly, case included.
    if (bundle->identifier != layout.identifier)
        return name + "/bundle.json names \"" + bundle->identifier + "\", not \"" + layout.identifier + "\"";

    // The program is checked before the helper, so the reason names the first one missing.
    for (const auto& needed : { layout.program, helper })
        if (! isPlainFile (folder / needed))
            return "no plain file " + (fs::path (name) / needed).string();

    return HollinUpdate::Installation { folder, program, *bundle };
}

// Why openProgram would not open `relative` in the opened folder `folder` (called `name`): the
// first of its pieces that is a link or not what it should be.
std::string whyNotRunnable (int folder, const fs::path& relative, const fs::path& name)
{
    fs::path walked;

    for (auto piece = relative.begin(); piece != relative.end(); ++piece)
    {
        // walked grows piece by piece: for bin/N-5 it stats "bin", then "bin/N-5", each relative
        // to the open folder and without following links.
        walked /= *piece;
        const auto shown = (name / walked).string();
        const bool last = std::next (piece) == relative.end();
        struct stat info
        {
        };

        if (::fstatat (folder, walked.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
            return shown + " cannot be read";

        if (S_ISLNK (info.st_mode))
            return shown + " is a symbolic link";

        if (! last && ! S_ISDIR (info.st_mode))
            return shown + " is not a folder";

        if (last && ! S_ISREG (info.st_mode))
            return shown + " is not a plain file";

        // Only the owner's execute bit is asked for.
        if (last && (info.st_mode & S_IXUSR) == 0)
            return shown + " is not executable";
    }

    // Every piece looked right, yet openProgram still failed, so only a generic reason is left.
    return (name / relative).string() + " cannot be opened";
}

// What the swap will start, opened as the install and the swap helper open it.
std::optional<std::string> whyItCannotSwap (const HollinUpdate::Installation& copy, const ReleaseLayout& layout)
{
    const auto name = copy.folder.filename();
    const auto folder = openOwnFolder (copy.folder);

    if (! folder.isOpen())
        return name.string() + " cannot be opened";

    // whyNotRunnable runs only once openProgram has failed, to explain that failure.
    for (const auto& needed : { layout.program, fs::path ("bin") / HollinUpdate::swapHelperName })
        if (! openProgram (folder.get(), needed).isOpen())
            return whyNotRunnable (folder.get(), needed, name);

    return std::nullopt;
}

std::optional<std::string> whyNothingNewer (const HollinUpdate::Installation& copy)
{
    // Reasons show a path relative to the scratch folder, such as "N-5/bundle.json".
    const auto bundle = (copy.folder.filename() / "bundle.json").string();

    if (! copy.bundle.build)
        return "no \"build\" in " + bundle;

    // A build equal to "0" is refused along with anything the version rule ranks no later than it.
    if (! HollinUpdate::newer (*copy.bundle.build, "0"))
        return bundle + "'s \"build\" \"" + *copy.bundle.build + "\" is no later than 0";

    return std::nullopt;
}
} // namespace

ReleaseLayout ReleaseLayout::of (const HollinUpdate::Installation& installation)
{
    // Purely lexical, with no filesystem access: folder /home/u/n5 and executable
    // /home/u/n5/bin/N-5 give bin/N-5.
    return { installation.bundle.identifier, installation.executable.lexically_relative (installation.folder) };
}

std::variant<TakenRelease, Refusal> takeRelease (int archive, const ReleaseLayout& layout, const fs::path& scratch, const ReleaseLimits& limits)
{
    struct stat info
    {
    };

    // Before a byte of it is read: a check must not unpack what the install would not bring down.
    if (::fstat (archive, &info) == 0 && static_cast<std::uint64_t> (info.st_size) > limits.archiveBytes)
        return Refusal { text::downloadDidNotFinish, "it is " + std::to_string (info.st_size) + " bytes, more than the " + std::to_string (limits.archiveBytes) + " the updater brings down" };

    // Unpacks from the descriptor rather than a path, so what the archive's name points to
    // afterwards plays no part.
    const auto unpacked = extractTarXz (archive, scratch, limits.unpacking);

    if (! unpacked)
        return Refusal { text::imageWouldNotOpen, unpacked.fault };

    // The scratch folder must hold only what extraction made, because unpackedRelease counts every
    // entry at its top.
    auto release = unpackedRelease (scratch, layout);

    if (auto* fault = std::get_if<std::string> (&release))
        return Refusal { text::imageHoldsNotThisApp, std::move (*fault) };

    auto& copy = std::get<HollinUpdate::Installation> (release);

    if (auto fault = whyItCannotSwap (copy, layout))
        return Refusal { text::couldNotSetUpSwap, std::move (*fault) };

    if (auto fault = whyNothingNewer (copy))
        return Refusal { text::nothingNewer, std::move (*fault) };

    // The copy's paths lie inside the scratch folder and are only as lasting as it is.
    return TakenRelease { std::move (copy), unpacked.entries, unpacked.bytes };
}

Unpacked checkRelease (int archive, const ReleaseLayout& layout, const fs::path& scratch, const ReleaseLimits& limits)
{
    const auto taken = takeRelease (archive, layout, scratch, limits);

    // The refusal's user-facing text is dropped; only its reason becomes the fault. Success leaves
    // the fault empty.
    if (const auto* refusal = std::get_if<Refusal> (&taken))
        return { refusal->why };

    const auto& release = std::get<TakenRelease> (taken);
    return { {}, release.entries, release.bytes };
}

} // namespace n5::update
