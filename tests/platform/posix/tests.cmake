# Tests of the POSIX platform (the terminal on a pseudo-terminal, SDL2_mixer's output,
# the save's POSIX steps), and the game's tests that need what only POSIX systems have
# (the C library's own rand(), fork and signals).
list(APPEND ANGELSEAL_TEST_SOURCES
    core/c_random_generator_test.cpp
    save/save_file_crash_test.cpp
    game/input_memory_test.cpp
    save/save_lock_test.cpp
    save/save_file_hostile_test.cpp
    main_posix_test.cpp
    replay/replay_posix_test.cpp
    platform/posix/run_process.cpp
    platform/posix/save_file_posix_test.cpp
    platform/posix/screen_reader_pty_test.cpp
    platform/posix/shared_folder_rule_test.cpp
    platform/posix/shown_names_pty_test.cpp
    platform/posix/terminal_colours_test.cpp
    platform/posix/terminal_console_pty_test.cpp
    platform/posix/terminal_keys_test.cpp
    platform/posix/terminal_screen_test.cpp
    platform/posix/terminal_window_test.cpp
    console/line_editor_test.cpp)
if(ANGELSEAL_SDL_MUSIC)
    list(APPEND ANGELSEAL_TEST_SOURCES
        platform/posix/music_loading_test.cpp
        platform/posix/sdl_music_output_test.cpp)
    list(APPEND ANGELSEAL_TEST_DEFINITIONS ANGELSEAL_SDL_MUSIC=1)
endif()
# The terminal tests run the game on a pseudo-terminal; older C libraries keep openpty
# in libutil.
list(APPEND ANGELSEAL_TEST_LIBRARIES util)
# The screen tests see the game's bytes as a terminal shows them, through libvterm
# (Debian's libvterm-dev, which tools/ensure-deps.sh installs).
find_path(VTERM_INCLUDE_DIR vterm.h)
find_library(VTERM_LIBRARY vterm)
if(NOT VTERM_INCLUDE_DIR OR NOT VTERM_LIBRARY)
    message(FATAL_ERROR "The terminal screen tests need libvterm: run tools/ensure-deps.sh "
                        "as root, or install libvterm-dev.")
endif()
list(APPEND ANGELSEAL_TEST_LIBRARIES ${VTERM_LIBRARY})
list(APPEND ANGELSEAL_TEST_INCLUDE_DIRS ${VTERM_INCLUDE_DIR})
# Races between processes, many rounds each: their own binary, labelled stress.
set(ANGELSEAL_STRESS_TEST_SOURCES save/save_lock_race_test.cpp)
