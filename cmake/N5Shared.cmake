# JUCE set-up shared by both deliverables.
#
# JUCE's modules are compiled once per configuration: once into n5_app_lib (the application's
# configuration, which the application and every JUCE test program link), once into the plug-in's
# own shared-code target. The shared view and shell sources go into both; each folder lists them
# in its Sources*.cmake files (one per piece, so pieces are added without touching each other).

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
    DONT_SET_USING_JUCE_NAMESPACE=1)

set (N5_JUCE_MODULES
    juce::juce_core
    juce::juce_events
    juce::juce_data_structures
    juce::juce_graphics
    juce::juce_gui_basics
    juce::juce_audio_basics
    juce::juce_audio_devices)

set (N5_SHARED_SOURCES)      # compiled into both deliverables
set (N5_APP_ONLY_SOURCES)    # the application shell, window sizing, capture path, updater, welcome
foreach (folder services audio design views mainpage chrome manual app)
    file (GLOB source_lists CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/Sources*.cmake)
    foreach (list_file IN LISTS source_lists)
        include (${list_file})
    endforeach()
endforeach()

n5_strict_sources (SOURCES ${N5_SHARED_SOURCES} ${N5_APP_ONLY_SOURCES})

# The application's JUCE and shared code as one static library.
add_library (n5_app_lib STATIC ${N5_SHARED_SOURCES} ${N5_APP_ONLY_SOURCES})
_juce_initialise_target (n5_app_lib NEEDS_CURL TRUE PRODUCT_NAME "N-5" VERSION ${PROJECT_VERSION})
target_compile_definitions (n5_app_lib PUBLIC
    ${N5_JUCE_DEFINITIONS}
    JUCE_USE_CURL=1
    JUCE_STANDALONE_APPLICATION=1
    N5_PLUGIN=0
    N5_VERSION="${PROJECT_VERSION}")
target_link_libraries (n5_app_lib
    PRIVATE ${N5_JUCE_MODULES}
    PUBLIC n5_theory n5_update n5_analysis n5_resources PkgConfig::ICU_UC
           juce::juce_recommended_config_flags juce::juce_recommended_lto_flags)
target_include_directories (n5_app_lib INTERFACE $<TARGET_PROPERTY:n5_app_lib,INCLUDE_DIRECTORIES>)
target_compile_definitions (n5_app_lib INTERFACE $<TARGET_PROPERTY:n5_app_lib,COMPILE_DEFINITIONS>)
set_target_properties (n5_app_lib PROPERTIES POSITION_INDEPENDENT_CODE ON)
