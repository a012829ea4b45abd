# The main page: tuner face, key map, chords, capo, neck and piano. Both deliverables.
list (APPEND N5_SHARED_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/InstrumentMapText.cpp
    ${CMAKE_CURRENT_LIST_DIR}/KeyMapText.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MainPageState.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TunerReadout.cpp)
