#include "update/Install.h"

#include "update/FileText.h"
#include "update/Http.h"
#include "update/ReleaseCheck.h"
#include "update/Signature.h"
#include "update/Swap.h"
#include "update/Texts.h"
#include "update/VersionRule.h"
#include "update/WorkFolder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

namespace n5::update
{
namespace
{
namespace fs = std::filesystem;
namespace text = HollinUpdate::text;

constexpr ReleaseLimits releaseLimits;
constexpr std::uint64_t maxSignatureBytes = 4096;

bool isOnReadOnlyFileSystem (const fs::path& path)
{
    struct statvfs info
    {
    };
    return ::statvfs (path.c_str(), &info) == 0 && (info.f_flag & ST_RDONLY) != 0;
}

bool isWritable (const fs::path& path)
{
    return ::access (path.c_str(), W_OK | X_OK) == 0;
}

bool copyCapped (const fs::path& from, const fs::path& to, std::uint64_t maxBytes)
{
    std::error_code error;
    return fs::is_regular_file (from, error) && fs::file_size (from, error) <= maxBytes && ! error && fs::copy_file (from, to, fs::copy_options::overwrite_existing, error) && ! error;
}

HttpOptions downloadOptions (const HollinUpdate::Source& source, std::uint64_t maxBytes, std::function<void (double)> progress)
{
    HttpOptions options;
    options.caFile = source.caFile;
    options.maxBytes = maxBytes;
    options.timeout = source.deadline.forCap (maxBytes);
    options.byLength = source.deadline;
    options.progress = std::move (progress);
    options.abandon = source.abandon;
    return options;
}

// Brings the archive to `archive` and its signature file's text to `signature` (left empty
// when there is none). Gives the failure text, if any.
std::optional<std::string_view> bringDown (const HollinUpdate::Release& release, const HollinUpdate::Source& source,
                                           const fs::path& archive, std::string& signature,
                                           const std::function<void (double)>& progress)
{
    const auto address = Address::parse (release.dmg);
    const auto signatureAddress = Address::parse (release.dmg + ".sig");
    const auto feed = Address::parse (source.feed);

    if (! address || ! signatureAddress)
        return text::downloadDidNotFinish;

    // A local archive only when the feed itself was a local file.
    if (address->isFile())
    {
        const auto path = address->filePath();
        const auto signaturePath = signatureAddress->filePath();

        if (! feed || ! feed->filePath() || ! path || ! signaturePath || ! copyCapped (*path, archive, releaseLimits.archiveBytes))
            return text::downloadDidNotFinish;

        signature = readSmallFile (*signaturePath, maxSignatureBytes).value_or ("");
        return std::nullopt;
    }

    const auto result = download (*address, downloadOptions (source, releaseLimits.archiveBytes, progress), archive);

    if (result.fault != HttpResult::Fault::none)
        return text::downloadDidNotFinish;

    if (result.status != 200)
        return text::imageNotOnSite;

    if (! fetch (*signatureAddress, downloadOptions (source, maxSignatureBytes, {}), signature).ok())
        signature.clear();

    return std::nullopt;
}

std::optional<std::string_view> checkSeal (int archive, const std::string& signature, const HollinUpdate::Installation& installation)
{
    const auto key = installation.bundle.updateKey ? UpdateKey::fromBase64 (*installation.bundle.updateKey) : std::nullopt;

    if (! key)
        return text::notHollins;

    switch (update::checkSeal (archive, signature, *key))
    {
        case Seal::good:
            return std::nullopt;
        case Seal::otherKey:
            return text::notHollins;
        case Seal::broken:
            break;
    }

    return text::notSealed;
}

// Made afresh under its name, so nothing already there is written through.
bool moveOrCopy (const fs::path& from, int parent, const std::string& name)
{
    if (::renameat2 (AT_FDCWD, from.c_str(), parent, name.c_str(), RENAME_NOREPLACE) == 0)
        return true;

    return errno == EXDEV && copyFolderInto (from, parent, name);
}

// A new copy beside the installation, in place of anything an earlier update left there.
std::optional<Staged> putBeside (const HollinUpdate::Installation& installation, const fs::path& from)
{
    const auto plan = SwapPlan::of (installation);
    const auto name = plan.staged.filename().string();
    const auto parent = openOwnFolder (installation.folder.parent_path());

    if (! parent.isOpen() || ! removeEntry (parent.get(), name) || ! removeEntry (parent.get(), plan.old.filename().string()))
        return std::nullopt;

    // Closed to everyone else while it waits under its known name; the swap gives it the install
    // folder's own mode.
    if (::chmod (from.c_str(), 0700) != 0)
        return std::nullopt;

    if (! moveOrCopy (from, parent.get(), name))
    {
        removeEntry (parent.get(), name);
        return std::nullopt;
    }

    auto opened = openOwnFolder (parent.get(), name);

    if (! opened.isOpen())
    {
        removeEntry (parent.get(), name);
        return std::nullopt;
    }

    return Staged { plan.staged, std::move (opened), std::nullopt };
}

// The staged copy's swap helper, opened without following a link: what runs is what was checked.
Descriptor openHelper (const Staged& staged)
{
    return openProgram (staged.opened.get(), std::filesystem::path ("bin") / HollinUpdate::swapHelperName);
}
} // namespace

std::variant<std::string, Staged> stage (const HollinUpdate::Release& release, const HollinUpdate::Installation& installation,
                                         const HollinUpdate::Source& source, const HollinUpdate::InstallCallbacks& callbacks,
                                         const std::function<void (const std::filesystem::path& archive)>& checked)
{
    const auto say = [&] (HollinUpdate::Step step, std::string_view words) {
        if (callbacks.say)
            callbacks.say (step, std::string (words));
    };

    const auto parent = installation.folder.parent_path();

    if (isOnReadOnlyFileSystem (installation.folder))
        return std::string (text::moveFirst);

    if (! isWritable (parent) || ! isWritable (installation.folder))
        return std::string (text::folderWillNotLet);

    // Whoever else may write beside the folder, or in it, could plant what the new copy is made
    // through, or what keeps the previous one from going.
    if (! isOnlyOurs (parent) || ! isOnlyOurs (installation.folder))
        return std::string (text::moveFirst);

    say (HollinUpdate::Step::bringingDown, std::string (text::bringingDown) + release.version + std::string (text::ellipsis));

    // Another copy of the application may be updating this folder: this one waits its turn, and
    // then takes nothing that is not newer than what that one brought in.
    auto lock = UpdateLock::take (installation.folder, source.abandon);

    if (! lock)
        return std::string (source.abandon != nullptr && source.abandon->load() ? text::downloadDidNotFinish : text::folderWillNotLet);

    const auto installedBuild = HollinUpdate::readBundle (installation.folder).value_or (HollinUpdate::Bundle {}).build.value_or ("0");
    WorkFolder work (installation.folder);
    const auto archive = work.path() / "update.tar.xz";
    std::string signature;

    if (! work.made())
        return std::string (text::downloadDidNotFinish);

    if (const auto failure = bringDown (release, source, archive, signature, callbacks.progress))
        return std::string (*failure);

    say (HollinUpdate::Step::checking, text::checkingIt);

    // Checked and unpacked from this one open file: what its path names later plays no part.
    const Descriptor opened (::open (archive.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));

    if (const auto failure = checkSeal (opened.get(), signature, installation))
        return std::string (*failure);

    if (checked)
        checked (archive);

    const auto image = work.path() / "image";
    std::error_code error;

    if (! fs::create_directory (image, error))
        return std::string (text::imageWouldNotOpen);

    // Taken as the release check takes it before a release is signed.
    const auto taken = takeRelease (opened.get(), ReleaseLayout::of (installation), image, releaseLimits);

    if (const auto* refusal = std::get_if<Refusal> (&taken))
        return std::string (refusal->text);

    const auto& imageApp = std::get<TakenRelease> (taken).copy;
    const auto imageBuild = HollinUpdate::build (imageApp);

    if (! HollinUpdate::newer (imageBuild, HollinUpdate::build (installation)) || ! HollinUpdate::newer (imageBuild, installedBuild))
        return std::string (text::nothingNewer);

    auto staged = putBeside (installation, imageApp.folder);

    if (! staged)
        return std::string (text::couldNotCopy);

    staged->lock = std::move (lock);
    return std::move (*staged);
}

} // namespace n5::update

namespace n5::HollinUpdate
{

std::string install (const Release& release, const Installation& installation, const Source& source, const InstallCallbacks& callbacks)
{
    auto staged = update::stage (release, installation, source, callbacks);

    if (auto* failure = std::get_if<std::string> (&staged))
        return *failure;

    const auto plan = update::SwapPlan::of (installation);
    const auto helper = update::openHelper (std::get<update::Staged> (staged));
    // What the helper starts after the swap: one it could not start would bring the old build back
    // once the application has gone.
    const auto program = update::openProgram (std::get<update::Staged> (staged).opened.get(), plan.program);

    // The application is quitting: no swap behind its back.
    if (source.abandon != nullptr && source.abandon->load())
    {
        update::removeEntry (plan.staged);
        return std::string (text::couldNotStartSwap);
    }

    if (! helper.isOpen() || ! program.isOpen())
    {
        update::removeEntry (plan.staged);
        return std::string (text::couldNotSetUpSwap);
    }

    if (callbacks.say)
        callbacks.say (Step::reopening, std::string (text::reopeningAs) + release.version + std::string (text::ellipsis));

    if (callbacks.leaving)
        callbacks.leaving();

    // The helper waits for this process to end: its pipe's write end stays open until then.
    const auto& lock = std::get<update::Staged> (staged).lock;

    if (! update::startSwapHelper (plan, helper.get(), lock ? lock->descriptor() : -1))
    {
        update::removeEntry (plan.staged);
        return std::string (text::couldNotStartSwap);
    }

    std::this_thread::sleep_for (std::chrono::milliseconds (300));
    ::_exit (0);
}

} // namespace n5::HollinUpdate
