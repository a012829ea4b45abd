# Every CTest test, in every directory of the tree, starts with the environment of
# tests/support/test.env and a HOME of the tree's own: CTest reads a script of these settings
# before any other of a directory's test files (gtest's discovery runs the programs from those), and
# the tests inherit what it sets. So a test reaches no display, sound server or settings folder it
# did not start, whatever the shell that runs ctest has set, and whether ctest runs the whole tree
# or one folder of it.

# n5_isolate_tests (): call once, after every directory with tests has been added.
function (n5_isolate_tests)
    set (env_file ${PROJECT_SOURCE_DIR}/tests/support/test.env)
    set_property (DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${env_file})

    set (home ${PROJECT_BINARY_DIR}/tests/home)
    set (script "# Made by cmake/N5TestEnvironment.cmake from tests/support/test.env.\n")
    string (APPEND script "file (MAKE_DIRECTORY [==[${home}]==])\nset (ENV{HOME} [==[${home}]==])\n")
    # The caches of the tree's HOME, not the ones a desktop's XDG_CACHE_HOME names.
    string (APPEND script "set (ENV{XDG_CACHE_HOME} [==[${home}/.cache]==])\n")
    file (STRINGS ${env_file} lines REGEX "^[A-Za-z_][A-Za-z0-9_]*=")
    foreach (line IN LISTS lines)
        string (REGEX MATCH "^([^=]+)=(.*)$" _ "${line}")
        string (APPEND script "set (ENV{${CMAKE_MATCH_1}} [==[${CMAKE_MATCH_2}]==])\n")
    endforeach()
    set (included ${PROJECT_BINARY_DIR}/tests/TestEnvironment.cmake)
    file (CONFIGURE OUTPUT ${included} CONTENT "${script}" @ONLY)

    set (pending ${PROJECT_SOURCE_DIR})
    while (pending)
        list (POP_FRONT pending dir)
        get_property (files DIRECTORY ${dir} PROPERTY TEST_INCLUDE_FILES)
        set_property (DIRECTORY ${dir} PROPERTY TEST_INCLUDE_FILES ${included} ${files})
        get_property (subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
        list (APPEND pending ${subdirs})
    endwhile()
endfunction()
