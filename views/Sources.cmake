# The fretboard and the piano.
list (APPEND N5_SHARED_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/NoteNames.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FretboardView.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PianoView.cpp)

# The tuning sheet and the tuning designer.
include (${CMAKE_CURRENT_LIST_DIR}/tuning/Sources.cmake)
