#pragma once

#include "update/Accounts.h"

#include <sys/stat.h>

namespace n5::update
{

/** Whether anyone but this user and root may write in the folder at `path` (`info` is its
    lstat): through its mode, its group when that is not this user's alone, or its access ACL
    (whose named entries and owning group the mask holds back). An ACL that cannot be read
    counts as letting others write. [any thread] */
bool othersMayWrite (const char* path, const struct stat& info, const Accounts& accounts);

} // namespace n5::update
