#include "app/N5App.h"

#include "update/Spawn.h"

JUCE_CREATE_APPLICATION_DEFINE (n5::N5App)

// JUCE's own main, after the one step that must come before any thread: after an update the swap
// helper starts this program from a file it opened, and the name ps and pgrep show comes from that.
int main (int argc, char* argv[])
{
    n5::update::nameAfterProgramFile();
    juce::JUCEApplicationBase::createInstance = &juce_CreateApplication;
    return juce::JUCEApplicationBase::main (argc, const_cast<const char**> (argv));
}
