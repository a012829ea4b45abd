# The application shell's sources: what both deliverables share, and what only the application has.
list (APPEND N5_SHARED_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/Chassis.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NotificationCenter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SettingsStore.cpp)
