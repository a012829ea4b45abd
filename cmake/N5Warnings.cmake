# Strict warnings for our own code (never for JUCE's module sources).
# The test run makes them errors; scripts/run does not, so a newer compiler never stops a user.
option (N5_WERROR "Treat our own code's warnings as errors" OFF)

add_library (n5_warnings INTERFACE)
set (N5_WARNING_FLAGS -Wall -Wextra -Wshadow -Wconversion -Wno-sign-conversion)
if (N5_WERROR)
    list (APPEND N5_WARNING_FLAGS -Werror)
endif()
target_compile_options (n5_warnings INTERFACE ${N5_WARNING_FLAGS})

# n5_strict_sources (SOURCES...): the same warnings for our own files in a target of this folder
# that also compiles JUCE sources (the plug-in's wrappers), where a target-wide flag would reach
# JUCE too.
function (n5_strict_sources)
    cmake_parse_arguments (ARG "" "" "SOURCES" ${ARGN})
    set_source_files_properties (${ARG_SOURCES} PROPERTIES COMPILE_OPTIONS "${N5_WARNING_FLAGS}")
endfunction()

# Unity builds: a folder's sources compile together, a few at a time, which saves parsing JUCE's
# and GoogleTest's headers once per file. One tree of the test run builds without them, so a
# missing include still fails there.
option (N5_UNITY "Compile each folder's sources a few at a time" OFF)
set (N5_UNITY_BATCH 6 CACHE STRING "Sources per unity file")

# n5_unity_by_folder (target [ALSO_WHEN condition]): groups the target's own sources by their
# folder, N5_UNITY_BATCH to a group, in the order listed; files of JUCE's stay alone. ALSO_WHEN
# groups them without N5_UNITY too, where the condition holds.
function (n5_unity_by_folder target)
    cmake_parse_arguments (ARG "" "ALSO_WHEN" "" ${ARGN})
    if (NOT N5_UNITY AND NOT ARG_ALSO_WHEN)
        return()
    endif()
    get_target_property (sources ${target} SOURCES)
    get_target_property (source_dir ${target} SOURCE_DIR)
    foreach (source IN LISTS sources)
        if (NOT source MATCHES "\\.cpp$" OR source MATCHES "^\\$<")
            continue()
        endif()
        get_filename_component (path ${source} ABSOLUTE BASE_DIR ${source_dir})
        string (FIND "${path}" "${PROJECT_SOURCE_DIR}/" at)
        if (NOT at EQUAL 0)
            continue()
        endif()
        get_filename_component (folder ${path} DIRECTORY)
        file (RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${folder})
        string (MAKE_C_IDENTIFIER "${folder}" group)
        if (NOT DEFINED count_${group})
            set (count_${group} 0)
        endif()
        math (EXPR batch "${count_${group}} / ${N5_UNITY_BATCH}")
        math (EXPR count_${group} "${count_${group}} + 1")
        set_property (SOURCE ${path} TARGET_DIRECTORY ${target} PROPERTY UNITY_GROUP "${group}_${batch}")
    endforeach()
    set_target_properties (${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
    # Inside a unity file every source counts as a header, and GCC then warns of each class that
    # uses a type of a file's own anonymous namespace (a test's fixture, a window's content).
    target_compile_options (${target} PRIVATE -Wno-subobject-linkage)
endfunction()
