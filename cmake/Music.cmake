# Music plays through SDL2_mixer, which the game opens itself when it first plays a
# tune: the build needs nothing of SDL, and one binary runs on machines with or without
# the library (without it, in silence). In the browser the page plays the music
# (cmake/WebSite.cmake).
if(EMSCRIPTEN)
    set(ANGELSEAL_SDL_MUSIC OFF)
    message(STATUS "Music: through the page's audio")
elseif(WIN32)
    # Windows has its own sound call (winmm), the one the game's music requests are made for.
    set(ANGELSEAL_SDL_MUSIC OFF)
    message(STATUS "Music: through winmm")
elseif(UNIX AND NOT CMAKE_DISABLE_FIND_PACKAGE_SDL2_mixer)
    set(ANGELSEAL_SDL_MUSIC ON)
    find_package(Threads REQUIRED)
    message(STATUS "Music: through SDL2_mixer when the library is installed")
else()
    set(ANGELSEAL_SDL_MUSIC OFF)
    message(STATUS "Music: off")
endif()

# The game's music is synthesized at build time by its own tool, into the music folder
# beside the built game, and installed where the game looks relative to its executable
# (src/music/music_folders.h): beside angelseal.exe on Windows, in the data folder
# otherwise (share/angelseal/music, or share/games/angelseal/music when the data folder
# is the Debian games layout's share/games). The tune names come from the one list the
# game itself uses.
set(ANGELSEAL_BUILD_MUSIC_DIR ${CMAKE_BINARY_DIR}/music)
file(STRINGS ${PROJECT_SOURCE_DIR}/src/music/music_files.h ANGELSEAL_TUNE_LINES
    REGEX "= \"[A-Za-z]+\\.wav\";")
set(ANGELSEAL_MUSIC_FILES)
foreach(line IN LISTS ANGELSEAL_TUNE_LINES)
    string(REGEX MATCH "[A-Za-z]+\\.wav" tune "${line}")
    list(APPEND ANGELSEAL_MUSIC_FILES ${ANGELSEAL_BUILD_MUSIC_DIR}/${tune})
endforeach()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/src/music/music_files.h)

if(CMAKE_CROSSCOMPILING)
    # The generator runs at build time, so a cross build compiles it for the build machine.
    find_program(ANGELSEAL_HOST_CXX NAMES c++ g++ clang++ REQUIRED)
    set(ANGELSEAL_MAKE_MUSIC ${CMAKE_BINARY_DIR}/host/make_music)
    add_custom_command(OUTPUT ${ANGELSEAL_MAKE_MUSIC}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/host
        COMMAND ${ANGELSEAL_HOST_CXX} -std=c++20 -O2 -Wall -Wextra -Wpedantic
            -I${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tools/make_music.cpp
            -o ${ANGELSEAL_MAKE_MUSIC}
        DEPENDS ${PROJECT_SOURCE_DIR}/tools/make_music.cpp
            ${PROJECT_SOURCE_DIR}/src/music/music_files.h
        COMMENT "Building the music generator for the build machine")
else()
    add_executable(make_music tools/make_music.cpp)
    angelseal_target_settings(make_music)
    target_include_directories(make_music PRIVATE ${PROJECT_SOURCE_DIR}/src)
    set(ANGELSEAL_MAKE_MUSIC make_music)
endif()
add_custom_command(OUTPUT ${ANGELSEAL_MUSIC_FILES}
    COMMAND ${ANGELSEAL_MAKE_MUSIC} ${ANGELSEAL_BUILD_MUSIC_DIR}
    DEPENDS ${ANGELSEAL_MAKE_MUSIC}
    COMMENT "Synthesizing the game's music")
add_custom_target(angelseal_tunes ALL DEPENDS ${ANGELSEAL_MUSIC_FILES})
if(WIN32)
    install(FILES ${ANGELSEAL_MUSIC_FILES} DESTINATION music)
else()
    install(FILES ${ANGELSEAL_MUSIC_FILES} DESTINATION ${CMAKE_INSTALL_DATADIR}/angelseal/music)
endif()
