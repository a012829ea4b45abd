# Strict warnings for our own code (never for JUCE's module sources).
add_library (n5_warnings INTERFACE)
target_compile_options (n5_warnings INTERFACE -Wall -Wextra -Wshadow -Wconversion -Wno-sign-conversion)
