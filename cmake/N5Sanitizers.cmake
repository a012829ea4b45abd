# Applies N5_SANITIZE to the core libraries and their tests (set per build tree).
add_library (n5_sanitizers INTERFACE)

if (N5_SANITIZE STREQUAL "address")
    target_compile_options (n5_sanitizers INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options (n5_sanitizers INTERFACE -fsanitize=address,undefined)
elseif (N5_SANITIZE STREQUAL "thread")
    target_compile_options (n5_sanitizers INTERFACE -fsanitize=thread -fno-omit-frame-pointer)
    target_link_options (n5_sanitizers INTERFACE -fsanitize=thread)
elseif (NOT N5_SANITIZE STREQUAL "")
    message (FATAL_ERROR "N5_SANITIZE must be empty, 'address' or 'thread'")
endif()
