# N5_BUILD_NUMBER_TEXT: the build number, N5_BUILD_NUMBER when given, else the number of commits
# behind this checkout; empty when neither is known.
set (N5_BUILD_NUMBER "" CACHE STRING "Build number (empty: the number of commits)")
set (N5_BUILD_NUMBER_TEXT "${N5_BUILD_NUMBER}")

if (N5_BUILD_NUMBER_TEXT STREQUAL "")
    find_package (Git QUIET)

    if (GIT_FOUND)
        execute_process (COMMAND ${GIT_EXECUTABLE} rev-list --count HEAD
                         WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                         OUTPUT_VARIABLE N5_BUILD_NUMBER_TEXT
                         OUTPUT_STRIP_TRAILING_WHITESPACE
                         ERROR_QUIET)
    endif()
endif()
