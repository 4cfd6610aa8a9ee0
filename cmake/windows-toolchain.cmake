# Cross-compiles the game for 64-bit Windows with MinGW-w64 (Debian's
# g++-mingw-w64-x86-64-posix): the posix thread model that std::thread and <mutex>
# need, everything linked statically, so angelseal.exe needs no DLL beside it.
# Executables built here (the tests) run under wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ANGELSEAL_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ANGELSEAL_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ANGELSEAL_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${ANGELSEAL_MINGW_TRIPLE}-windres)
# The zip's angelseal.exe is stripped with the cross strip (CPACK_STRIP_FILES).
set(CMAKE_STRIP ${ANGELSEAL_MINGW_TRIPLE}-strip)

# Libraries, headers and packages come from the MinGW tree only: the host's SDL2 and
# pkg-config files must not leak into a Windows build. Programs (wine, the host
# compiler for build-time tools) come from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${ANGELSEAL_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# ctest and gtest_discover_tests run the Windows executables through wine, by way of
# wine-start.sh, which starts a program again only when wine failed to start it.
find_program(ANGELSEAL_WINE wine)
if(ANGELSEAL_WINE)
    set(CMAKE_CROSSCOMPILING_EMULATOR
        ${CMAKE_CURRENT_LIST_DIR}/../tests/platform/windows/scripts/wine-start.sh)
endif()
