#pragma once

#include "update/Http.h"
#include "update/Release.h"

#include <atomic>
#include <string>
#include <string_view>

namespace n5::HollinUpdate
{

/** Where releases come from: the feed's address (see feed()) and, for tests only, the
    certificate authorities to trust instead of the system's. */
struct Source
{
    std::string feed;
    std::string caFile;
    const std::atomic<bool>* abandon = nullptr; ///< turns true when the application quits: transfers stop
    update::Deadline deadline {};               ///< of each download of the install: by the length its server announces, else by its size cap
};

/** Asks the feed whether a build newer than runningBuild is out for the product (e.g. "n-5",
    looked up in lower case). Every fault becomes Outcome::failed with its text; an https feed
    (or http on this machine) is fetched with "Cache-Control: no-cache" within 20 s and must
    answer 200 with at most 1 MiB; a file URL is read as it is. [any thread; blocks] */
Outcome check (std::string_view unit, std::string_view runningBuild, const Source& source);

} // namespace n5::HollinUpdate
