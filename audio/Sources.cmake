# The audio device, the reference tones and the audio manager: JUCE code over the analysis library.
list (APPEND N5_SHARED_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/AudioGraph.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AudioManager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GraphProcessor.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ListeningEngines.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ResultReceiver.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TonePlayer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ToneVoices.cpp)

# The capture path: the plug-in takes its audio from the host.
list (APPEND N5_APP_ONLY_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/MicrophoneAccess.cpp)
