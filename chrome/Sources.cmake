# The welcome door and notification names, the manual mark and the version line go into both
# deliverables (the root view and the manual use them); the welcome card and the updater only into
# the application.
list (APPEND N5_SHARED_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/HollinWelcome.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HollinManualMark.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HollinVersionLine.cpp)

list (APPEND N5_APP_ONLY_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/HollinWelcomeCard.cpp
    ${CMAKE_CURRENT_LIST_DIR}/N5Welcome.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HollinUpdater.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HollinUpdateCard.cpp)

# The build number on the version line, the same as the install folder's bundle.json; none shows
# as "?".
include (${PROJECT_SOURCE_DIR}/cmake/N5BuildNumber.cmake)

configure_file (${CMAKE_CURRENT_LIST_DIR}/HollinBuildNumber.cpp.in ${PROJECT_BINARY_DIR}/chrome/HollinBuildNumber.cpp @ONLY)
list (APPEND N5_SHARED_SOURCES ${PROJECT_BINARY_DIR}/chrome/HollinBuildNumber.cpp)
