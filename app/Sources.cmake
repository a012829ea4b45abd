# The application shell's sources: what both deliverables share, and what only the application has.
list (APPEND N5_SHARED_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/Chassis.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NotificationCenter.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SettingsStore.cpp)

# The design components and their drawing kit.
list (APPEND N5_SHARED_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/Typography.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Shapes.cpp
    ${CMAKE_CURRENT_LIST_DIR}/IdealSize.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ToggleAnimation.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CountingText.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Wordmark.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TagFace.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Tag.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SectionLabel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Panel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RowLayout.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FlowLayout.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WrapRow.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SidewaysViewport.cpp)
