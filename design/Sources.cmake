# The design components and their drawing kit. Both deliverables.
list (APPEND N5_SHARED_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/Chassis.cpp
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
