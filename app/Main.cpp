#include "app/N5App.h"

START_JUCE_APPLICATION (n5::N5App)
