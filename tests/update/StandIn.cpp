// Plays the application's part in the updater's end-to-end test: reports its build, asks the
// feed named by N5_STAND_IN_FEED and, when a newer build is out, installs it, which ends this
// process and starts the new build from the same folder. Each step is a line appended to the
// file N5_STAND_IN_REPORT.
#include "update/Address.h"
#include "update/Check.h"
#include "update/Install.h"
#include "update/Spawn.h"
#include "update/Swap.h"

#include <cstdlib>
#include <fstream>

namespace
{
void report (const std::string& line)
{
    const char* file = std::getenv ("N5_STAND_IN_REPORT");
    std::ofstream (file != nullptr ? file : "/dev/null", std::ios::app) << line << std::endl;
}

// What ps and pgrep show for this process.
std::string readName()
{
    std::ifstream file ("/proc/self/comm");
    std::string name;
    std::getline (file, name);
    return name;
}
} // namespace

int main()
{
    using namespace n5::HollinUpdate;
    n5::update::nameAfterProgramFile();

    // As the application does: a swap cut off between its renames is put back first.
    if (const auto here = running())
        n5::update::putBackInterruptedSwapFrom (here->folder);

    const auto installation = running();
    report ("build " + build (installation));
    report ("named " + readName());

    if (! available (installation))
    {
        report ("unavailable");
        return 1;
    }

    const char* setting = std::getenv ("N5_STAND_IN_FEED");
    const Source source { feed (setting != nullptr ? setting : ""), {} };
    const auto outcome = check ("n-5", build (installation), source);

    switch (outcome.kind())
    {
        case Outcome::Kind::current:
            report ("current");
            return 0;
        case Outcome::Kind::failed:
            report ("failed " + outcome.failure());
            return 1;
        case Outcome::Kind::ready:
            report ("ready " + outcome.release().build);
            break;
    }

    const auto failure = install (outcome.release(), *installation, source,
                                  { [] (Step, const std::string& words) { report ("say " + words); },
                                    [] (double) {},
                                    [] { report ("leaving"); } });
    report ("failed " + failure);
    return 1;
}
