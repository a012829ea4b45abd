# The drawn figures of the field manual's entries. Both deliverables.
list (APPEND N5_SHARED_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/FieldManualFigures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/figures/FigureKit.cpp
    ${CMAKE_CURRENT_LIST_DIR}/figures/Pieces.cpp
    ${CMAKE_CURRENT_LIST_DIR}/figures/ChipPieces.cpp
    ${CMAKE_CURRENT_LIST_DIR}/figures/FaceplateFigures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/figures/TunerFigures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/figures/KeyFigures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/figures/ChordFigures.cpp
    ${CMAKE_CURRENT_LIST_DIR}/figures/FoldsFigure.cpp)
