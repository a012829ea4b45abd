# The welcome door and notification names, the manual mark and the version line go into both
# deliverables (the root view and the manual use them); the welcome card only into the application.
list (APPEND N5_SHARED_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/HollinWelcome.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HollinManualMark.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HollinVersionLine.cpp)

list (APPEND N5_APP_ONLY_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/HollinWelcomeCard.cpp
    ${CMAKE_CURRENT_LIST_DIR}/N5Welcome.cpp)

# The build number on the version line: N5_BUILD_NUMBER when given, else the number of commits
# behind this checkout; none shows as "?".
set (N5_BUILD_NUMBER "" CACHE STRING "Build number shown on the version line (empty: the number of commits)")
set (N5_BUILD_NUMBER_TEXT "${N5_BUILD_NUMBER}")

if (N5_BUILD_NUMBER_TEXT STREQUAL "")
    find_package (Git QUIET)

    if (GIT_FOUND)
        execute_process (COMMAND ${GIT_EXECUTABLE} rev-list --count HEAD
                         WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                         OUTPUT_VARIABLE N5_BUILD_NUMBER_TEXT
                         OUTPUT_STRIP_TRAILING_WHITESPACE
                         ERROR_QUIET)
    endif()
endif()

configure_file (${CMAKE_CURRENT_LIST_DIR}/HollinBuildNumber.cpp.in ${PROJECT_BINARY_DIR}/chrome/HollinBuildNumber.cpp @ONLY)
list (APPEND N5_SHARED_SOURCES ${PROJECT_BINARY_DIR}/chrome/HollinBuildNumber.cpp)
