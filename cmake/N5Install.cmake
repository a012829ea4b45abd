# The install folder N-5 updates itself in. `cmake --install TREE --prefix FOLDER` lays out
#   FOLDER/bundle.json    {"identifier", "shortVersion", "build", "updateKey"}
#   FOLDER/bin/N-5        the application
#   FOLDER/bin/n5-swap    the swap helper
#   FOLDER/lib/lv2/N-5.lv2, FOLDER/lib/vst3/N-5.vst3
#                         the plug-in's bundles, so that an update brings the plug-in along
#   FOLDER/LICENSE
#   FOLDER/N-5.desktop    a desktop entry for the user to install, its Exec line set to bin/N-5
# scripts/package makes releases of it.
set (N5_UPDATE_KEY "" CACHE STRING "Base64 of the raw Ed25519 public key releases are signed with (empty: the updater is off)")
set (N5_INSTALL_APP "N5Mac" CACHE STRING "Target installed as the application (the updater's end-to-end test installs a stand-in)")
set (N5_BUNDLE_IDENTIFIER "audio.hollin.n-5")

include (cmake/N5BuildNumber.cmake)

# bundle.json is written without escaping: hold its values to plain characters.
if (NOT N5_UPDATE_KEY MATCHES "^[A-Za-z0-9+/=]*$")
    message (FATAL_ERROR "N5_UPDATE_KEY must be base64")
endif()

if (NOT N5_BUILD_NUMBER_TEXT MATCHES "^[A-Za-z0-9.+-]*$")
    message (FATAL_ERROR "N5_BUILD_NUMBER may hold letters, digits, '.', '+' and '-' only")
endif()

file (CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/bundle.json
      CONTENT "{\"identifier\": \"${N5_BUNDLE_IDENTIFIER}\", \"shortVersion\": \"${PROJECT_VERSION}\", \"build\": \"${N5_BUILD_NUMBER_TEXT}\", \"updateKey\": \"${N5_UPDATE_KEY}\"}\n")

install (FILES ${PROJECT_BINARY_DIR}/bundle.json DESTINATION .)
install (TARGETS n5-swap RUNTIME DESTINATION bin)
add_custom_target (n5_install_parts DEPENDS n5-swap)

# The release checker asks for the program installed here (bin/N-5 when there is none, which it
# then refuses).
set (n5_installed_program "N-5")

if (TARGET ${N5_INSTALL_APP})
    install (TARGETS ${N5_INSTALL_APP} RUNTIME DESTINATION bin)
    add_dependencies (n5_install_parts ${N5_INSTALL_APP})
    set (n5_installed_program "$<TARGET_FILE_NAME:${N5_INSTALL_APP}>")
endif()

target_compile_definitions (n5-release-check PRIVATE
    N5_BUNDLE_IDENTIFIER="${N5_BUNDLE_IDENTIFIER}" N5_PROGRAM_NAME="${n5_installed_program}")

install (FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/app/N-5.desktop DESTINATION .)

if (TARGET N5MacAU_LV2 AND TARGET N5MacAU_VST3)
    # The LV2 library sits at the top of its bundle; the VST3 one two folders down.
    install (DIRECTORY $<TARGET_FILE_DIR:N5MacAU_LV2> DESTINATION lib/lv2)
    install (DIRECTORY $<PATH:GET_PARENT_PATH,$<PATH:GET_PARENT_PATH,$<TARGET_FILE_DIR:N5MacAU_VST3>>> DESTINATION lib/vst3)
    add_dependencies (n5_install_parts N5MacAU_LV2 N5MacAU_VST3)
endif()
