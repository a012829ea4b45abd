# The drawn figures of the field manual's entries. Both deliverables.
list (APPEND N5_SHARED_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/FieldManualFigures.cpp)
