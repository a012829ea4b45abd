# Strict warnings for our own code (never for JUCE's module sources).
add_library (n5_warnings INTERFACE)
set (N5_WARNING_FLAGS -Wall -Wextra -Wshadow -Wconversion -Wno-sign-conversion)
target_compile_options (n5_warnings INTERFACE ${N5_WARNING_FLAGS})

# n5_strict_sources (SOURCES...): the same warnings for our own files in a target of this folder
# that also compiles JUCE's module sources, where a target-wide flag would reach JUCE too.
function (n5_strict_sources)
    cmake_parse_arguments (ARG "" "" "SOURCES" ${ARGN})
    # JUCE's headers count as a system library's, so their own warnings stay theirs; GCC 12 still
    # reports ListenerList's iterator (a stack address it clears on return) after inlining.
    set_source_files_properties (${ARG_SOURCES} PROPERTIES
        COMPILE_OPTIONS "${N5_WARNING_FLAGS};-Wno-dangling-pointer;-isystem;${JUCE_MODULES_DIR}")
endfunction()
