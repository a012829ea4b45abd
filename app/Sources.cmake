# The root view and its header, alert and overlays go into both deliverables; the application
# shell and the first-launch window sizing only into the application.
list (APPEND N5_SHARED_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/HeaderButtons.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MicrophoneAlert.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RootHeader.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RootView.cpp)

list (APPEND N5_APP_ONLY_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/DeskWindow.cpp
    ${CMAKE_CURRENT_LIST_DIR}/N5App.cpp)
