# JUCE set-up shared by both deliverables.
#
# JUCE's modules are compiled once per tree, into n5_juce, which the application's library, the
# plug-in and every JUCE test program link. Our own view and shell sources are small beside it and
# go into both deliverables, compiled once for each (N5_PLUGIN tells them apart); each folder lists
# them in its Sources*.cmake files (one per piece, so pieces are added without touching each other).

set (N5_JUCE_DEFINITIONS
    JUCE_WEB_BROWSER=0
    JUCE_USE_FLAC=0
    JUCE_USE_OGGVORBIS=0
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_JACK=1
    JUCE_JACK_CLIENT_NAME="N-5"    # how the patchbay names us; JUCE's own default is "JUCEJack"
    JUCE_ALSA=1
    JUCE_MODAL_LOOPS_PERMITTED=0
    JUCE_STRICT_REFCOUNTEDPOINTER=1
    JUCE_SILENCE_XCODE_15_LINKER_WARNING=1
    JUCE_VST3_CAN_REPLACE_VST2=0
    # Neither deliverable uses juce::URL (the updater has its own libcurl client), and the plug-in
    # must not pull libcurl into a host's process.
    JUCE_USE_CURL=0
    DONT_SET_USING_JUCE_NAMESPACE=1)

# Every module either deliverable uses; a program links only the modules it calls.
set (N5_JUCE_MODULES
    juce::juce_core
    juce::juce_events
    juce::juce_data_structures
    juce::juce_graphics
    juce::juce_gui_basics
    juce::juce_audio_basics
    juce::juce_audio_devices
    juce::juce_audio_processors
    juce::juce_audio_utils)

add_library (n5_juce STATIC)
_juce_initialise_target (n5_juce PRODUCT_NAME "N-5" VERSION ${PROJECT_VERSION})
target_compile_definitions (n5_juce PUBLIC ${N5_JUCE_DEFINITIONS})
target_link_libraries (n5_juce
    PRIVATE ${N5_JUCE_MODULES}
    PUBLIC juce::juce_recommended_config_flags juce::juce_recommended_lto_flags)
# JUCE's headers count as a system library's, so their own warnings stay theirs.
target_include_directories (n5_juce SYSTEM INTERFACE $<TARGET_PROPERTY:n5_juce,INCLUDE_DIRECTORIES>)
target_compile_definitions (n5_juce INTERFACE $<TARGET_PROPERTY:n5_juce,COMPILE_DEFINITIONS>)
# GCC 12 reports ListenerList's iterator (a stack address it clears on return) after inlining,
# even from a system header.
target_compile_options (n5_juce INTERFACE -Wno-dangling-pointer)
# Position-independent and hidden: the same objects go into the plug-in's shared library.
set_target_properties (n5_juce PROPERTIES
    POSITION_INDEPENDENT_CODE ON
    C_VISIBILITY_PRESET hidden
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)

# Most of the time spent on one of our JUCE-side files goes into parsing JUCE's headers, so each
# target can parse them once, into a precompiled header (GoogleTest's too for a test program).
# The test run's tree without unity files uses it. Off by default: at -O2, GCC 12 no longer keeps
# the standard library's own false warnings to itself when its headers come precompiled.
option (N5_PCH "Precompile JUCE's headers for our JUCE-side targets" OFF)

# n5_juce_pch (target [TESTS])
function (n5_juce_pch target)
    cmake_parse_arguments (ARG "TESTS" "" "" ${ARGN})
    if (NOT N5_PCH)
        return()
    endif()
    set (headers <juce_gui_basics/juce_gui_basics.h> <juce_audio_devices/juce_audio_devices.h>)
    if (ARG_TESTS)
        list (APPEND headers <gtest/gtest.h>)
    endif()
    target_precompile_headers (${target} PRIVATE ${headers})
endfunction()

set (N5_SHARED_SOURCES)      # compiled into both deliverables
set (N5_APP_ONLY_SOURCES)    # the application shell, window sizing, capture path, updater, welcome
foreach (folder services audio design views mainpage chrome manual app)
    file (GLOB source_lists CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/Sources*.cmake)
    foreach (list_file IN LISTS source_lists)
        include (${list_file})
    endforeach()
endforeach()

# The application's shared and own code as one static library, over n5_juce.
add_library (n5_app_lib STATIC ${N5_SHARED_SOURCES} ${N5_APP_ONLY_SOURCES})
target_compile_definitions (n5_app_lib PUBLIC
    JUCE_STANDALONE_APPLICATION=1
    N5_PLUGIN=0
    N5_VERSION="${PROJECT_VERSION}")
target_include_directories (n5_app_lib PUBLIC ${PROJECT_SOURCE_DIR})
target_link_libraries (n5_app_lib
    PUBLIC n5_juce n5_theory n5_update n5_analysis n5_resources PkgConfig::ICU_UC
    PRIVATE n5_warnings)
n5_unity_by_folder (n5_app_lib)
n5_juce_pch (n5_app_lib)
