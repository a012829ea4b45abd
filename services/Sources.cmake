# The process-wide services: the settings store and the notification centre. Both deliverables.
list (APPEND N5_SHARED_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/Later.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NotificationCenter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ScreenWatcher.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SettingsStore.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Text.cpp)
