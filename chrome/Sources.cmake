# The welcome door and notification names, the manual mark and the version line go into both
# deliverables (the root view and the manual use them); the welcome card only into the application.
list (APPEND N5_SHARED_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/HollinWelcome.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HollinManualMark.cpp)
