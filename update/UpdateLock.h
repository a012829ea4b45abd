#pragma once

#include "update/SafeFolders.h"

#include <atomic>
#include <filesystem>
#include <optional>

namespace n5::update
{

/** One update of an install folder at a time, across every copy of the application that runs
    from it: an exclusive lock held from the download to the swap. It is taken on a file that no
    other account can open (mode 0600, in the user's own cache folder, "N-5" under XDG_CACHE_HOME
    or ~/.cache), named after the install folder's place (its parent folder and name), so no one
    else can take or hold it, and it stays the same lock when a swap puts another folder under
    the name. The swap helper is handed the descriptor and so holds it through the swap; it goes
    with the last process that has it open, so a killed update never leaves it behind. */
class UpdateLock
{
public:
    /** Waits until no other update of `folder` holds it, then takes it; gives nothing when
        `abandon` turned true first. Where there is no such place of the user's own, or its file
        system keeps no such locks, the update goes on unlocked (descriptor() is -1 then), as it
        would have before. [a background thread; blocks] */
    static std::optional<UpdateLock> take (const std::filesystem::path& folder, const std::atomic<bool>* abandon);

    /** The open lock file the lock is held on, to hand over; -1 when unlocked. */
    int descriptor() const noexcept { return file.get(); }

private:
    explicit UpdateLock (Descriptor held) : file (std::move (held)) {}

    Descriptor file;
};

} // namespace n5::update
