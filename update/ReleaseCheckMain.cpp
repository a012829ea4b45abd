// n5-release-check ARCHIVE: says whether the updater would take a release's archive, with the
// updater's own unpacking, limits and layout, so that scripts/package never signs one it would
// refuse. Prints "ARCHIVE: the updater takes it (N entries, B bytes unpacked)" and exits 0, or
// "ARCHIVE: the updater would refuse it: REASON" on standard error and exits 1; 2 on misuse.
#include "update/ReleaseCheck.h"
#include "update/SafeFolders.h"

#include <fcntl.h>
#include <stdlib.h>

#include <iostream>

int main (int argc, char** argv)
{
    namespace fs = std::filesystem;
    using namespace n5::update;

    if (argc != 2)
    {
        std::cerr << "usage: n5-release-check ARCHIVE\n";
        return 2;
    }

    std::error_code error;
    auto scratch = (fs::temp_directory_path (error) / "n5-release-check-XXXXXX").string();

    if (error || ::mkdtemp (scratch.data()) == nullptr)
    {
        std::cerr << "n5-release-check: no temporary folder to unpack into\n";
        return 2;
    }

    const Descriptor archive (::open (argv[1], O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    const auto checked = checkRelease (archive.get(), { N5_BUNDLE_IDENTIFIER, fs::path ("bin") / N5_PROGRAM_NAME }, scratch);
    removeEntry (scratch);

    if (! checked)
    {
        std::cerr << argv[1] << ": the updater would refuse it: " << checked.fault << "\n";
        return 1;
    }

    std::cout << argv[1] << ": the updater takes it (" << checked.entries << " entries, " << checked.bytes << " bytes unpacked)\n";
    return 0;
}
