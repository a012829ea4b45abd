# The main page: tuner face, key map, chords, capo, neck and piano. Both deliverables.
list (APPEND N5_SHARED_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/CapoChips.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ChipRow.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ChordsPanel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/InstrumentMapText.cpp
    ${CMAKE_CURRENT_LIST_DIR}/InstrumentSwitch.cpp
    ${CMAKE_CURRENT_LIST_DIR}/KeyMapText.cpp
    ${CMAKE_CURRENT_LIST_DIR}/KeyPanel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MainPage.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MainPageState.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MapLegend.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MapSection.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NeckSection.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PagePanel.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PageScroller.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PianoSection.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ToggleChip.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TunerFace.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TunerReadout.cpp)
