#pragma once

#include "update/SafeFolders.h"

#include <atomic>
#include <filesystem>
#include <optional>

namespace n5::update
{

/** One update of an install folder at a time, across every copy of the application that runs
    from it: an exclusive lock on the folder itself, held from the download to the swap. The swap
    helper is handed the descriptor and so holds it through the swap; it goes with the last
    process that has it open, so a killed update never leaves it behind. */
class UpdateLock
{
public:
    /** Waits until no other update of `folder` holds it, then takes it; gives nothing when
        `abandon` turned true first, or when the folder cannot be opened as the user's own. Where
        the file system keeps no such locks, the update goes on unlocked, as it would have
        before. [a background thread; blocks] */
    static std::optional<UpdateLock> take (const std::filesystem::path& folder, const std::atomic<bool>* abandon);

    /** The open folder the lock is held on, to hand over. */
    int descriptor() const noexcept { return folder.get(); }

private:
    explicit UpdateLock (Descriptor held) : folder (std::move (held)) {}

    Descriptor folder;
};

} // namespace n5::update
