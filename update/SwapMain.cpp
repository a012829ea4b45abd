// n5-swap: started by the application after an update is verified and staged beside it. Swaps
// the install folder for the staged copy once the application has ended, then starts it again.
#include "update/Spawn.h"
#include "update/Swap.h"

int main (int argc, char** argv)
{
    n5::update::nameAfterProgramFile();
    return n5::update::runSwapHelper ({ argv + (argc > 0 ? 1 : 0), argv + argc });
}
