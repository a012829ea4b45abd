# The tuning sheet and the tuning designer.
list (APPEND N5_SHARED_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/RackDrop.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TuningDesignerSeed.cpp)
