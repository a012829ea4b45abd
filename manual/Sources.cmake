# The field manual: the manual kit (book, markup, pages) and N-5's content for it. Both
# deliverables; the figures are listed in SourcesFigures.cmake.
list (APPEND N5_SHARED_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/HollinManualUnicode.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HollinManualMarkup.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HollinManualBook.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HollinManualType.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HollinManualProse.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HollinManualEntry.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HollinManualHeader.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HollinManualColumn.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HollinManualPages.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FieldManualView.cpp)
