# Applies N5_SANITIZE to every target of the tree (set per build tree): the core libraries and,
# in a tree that is not core-only, JUCE's module sources and our JUCE code with them, so a
# lifetime fault shows wherever it starts.
add_library (n5_sanitizers INTERFACE)

if (N5_SANITIZE STREQUAL "address")
    add_compile_options (-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options (-fsanitize=address,undefined)
elseif (N5_SANITIZE STREQUAL "thread")
    # GCC warns that ThreadSanitizer does not model the hand-off's fences; that stays a warning.
    add_compile_options (-fsanitize=thread -fno-omit-frame-pointer -Wno-error=tsan)
    add_link_options (-fsanitize=thread)
elseif (NOT N5_SANITIZE STREQUAL "")
    message (FATAL_ERROR "N5_SANITIZE must be empty, 'address' or 'thread'")
endif()
