# The tuning sheet and the tuning designer.
list (APPEND N5_SHARED_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/ChipFlow.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PlainButton.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RackContent.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RackDrop.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ScrollColumn.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ShelfContent.cpp
    ${CMAKE_CURRENT_LIST_DIR}/StringRows.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TextCase.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TuningBrowserView.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TuningChip.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TuningDesignerSeed.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TuningDesignerView.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TuningPickerView.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TuningSheet.cpp)
