# Music plays through SDL2_mixer when it is installed; without it the game builds silent.
# Debian's SDL2_mixer target does not bring libSDL2 along, so both are linked.
find_package(SDL2 CONFIG QUIET)
find_package(SDL2_mixer CONFIG QUIET)
if(TARGET SDL2::SDL2 AND TARGET SDL2_mixer::SDL2_mixer)
    set(ANGELSEAL_SDL_LIBRARIES SDL2::SDL2 SDL2_mixer::SDL2_mixer)
elseif(NOT CMAKE_DISABLE_FIND_PACKAGE_SDL2_mixer)
    find_package(PkgConfig QUIET)
    if(PkgConfig_FOUND)
        pkg_check_modules(ANGELSEAL_SDL_MIXER QUIET IMPORTED_TARGET SDL2_mixer)
        if(ANGELSEAL_SDL_MIXER_FOUND)
            set(ANGELSEAL_SDL_LIBRARIES PkgConfig::ANGELSEAL_SDL_MIXER)
        endif()
    endif()
endif()
if(ANGELSEAL_SDL_LIBRARIES)
    message(STATUS "Music: through SDL2_mixer")
elseif(CMAKE_DISABLE_FIND_PACKAGE_SDL2_mixer)
    message(STATUS "Music: off, SDL2_mixer disabled")
else()
    message(NOTICE "Angel Seal builds without music (SDL2_mixer not found). For music: "
        "sudo apt-get install -y libsdl2-mixer-dev pkg-config")
endif()

# The game's music is synthesized at build time by its own tool, into the build tree's
# music folder, and installed beside the game. The game looks in both. The tune names
# come from the one list the game itself uses.
set(ANGELSEAL_BUILD_MUSIC_DIR ${CMAKE_BINARY_DIR}/music)
set(ANGELSEAL_INSTALLED_MUSIC_DIR ${CMAKE_INSTALL_FULL_DATADIR}/angelseal/music)
file(STRINGS ${PROJECT_SOURCE_DIR}/src/console/music_files.h ANGELSEAL_TUNE_LINES
    REGEX "= \"[A-Za-z]+\\.wav\";")
set(ANGELSEAL_MUSIC_FILES)
foreach(line IN LISTS ANGELSEAL_TUNE_LINES)
    string(REGEX MATCH "[A-Za-z]+\\.wav" tune "${line}")
    list(APPEND ANGELSEAL_MUSIC_FILES ${ANGELSEAL_BUILD_MUSIC_DIR}/${tune})
endforeach()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/src/console/music_files.h)

add_executable(make_music tools/make_music.cpp)
angelseal_target_settings(make_music)
target_include_directories(make_music PRIVATE ${PROJECT_SOURCE_DIR}/src)
add_custom_command(OUTPUT ${ANGELSEAL_MUSIC_FILES}
    COMMAND make_music ${ANGELSEAL_BUILD_MUSIC_DIR}
    DEPENDS make_music
    COMMENT "Synthesizing the game's music")
add_custom_target(angelseal_music ALL DEPENDS ${ANGELSEAL_MUSIC_FILES})
install(FILES ${ANGELSEAL_MUSIC_FILES} DESTINATION ${CMAKE_INSTALL_DATADIR}/angelseal/music)
