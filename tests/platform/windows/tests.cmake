# Tests of the Windows platform (the console window, PlaySoundW's requests, the save's
# Windows steps), and the Windows game as a player runs it, under wine: a scripted game
# through a pipe, and the same sessions as the Linux game (when one is given) with
# identical text and saves.
list(APPEND ANGELSEAL_TEST_SOURCES
    platform/windows/closing_window_wait_test.cpp
    platform/windows/console_echo_test.cpp
    platform/windows/console_key_bytes_test.cpp
    platform/windows/console_text_test.cpp
    platform/windows/play_sound_player_test.cpp
    platform/windows/run_process.cpp
    platform/windows/save_lock_windows_test.cpp
    platform/windows/windows_console_test.cpp)

set(windows_scripts ${CMAKE_CURRENT_LIST_DIR}/scripts)
# The game's icon and version information in angelseal.exe, read back as Explorer reads
# them (no wine needed).
if(WIN32)
    find_program(ANGELSEAL_WRESTOOL wrestool)
    if(ANGELSEAL_WRESTOOL)
        add_test(NAME windows.exe_resources
            COMMAND ${windows_scripts}/exe_resources.sh $<TARGET_FILE:angelseal> ${PROJECT_VERSION})
    endif()
endif()
if(WIN32 AND CMAKE_CROSSCOMPILING_EMULATOR)
    add_test(NAME windows.piped_game
        COMMAND ${windows_scripts}/piped_game.sh
            $<TARGET_FILE:angelseal> ${CMAKE_CURRENT_SOURCE_DIR}/scripts/playthrough.txt)
    set(ANGELSEAL_LINUX_GAME "" CACHE FILEPATH "The Linux game, to compare the Windows one with")
    if(ANGELSEAL_LINUX_GAME)
        add_test(NAME windows.same_game_as_linux
            COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/scripts/same_game_everywhere.sh
                ${ANGELSEAL_LINUX_GAME} $<TARGET_FILE:angelseal>
                ${CMAKE_CURRENT_SOURCE_DIR}/scripts/playthrough.txt)
        set_tests_properties(windows.same_game_as_linux PROPERTIES TIMEOUT 300)
        add_test(NAME windows.replays_everywhere
            COMMAND ${windows_scripts}/replay_everywhere.sh
                ${ANGELSEAL_LINUX_GAME} $<TARGET_FILE:angelseal>
                ${CMAKE_CURRENT_SOURCE_DIR}/scripts/playthrough.txt)
        set_tests_properties(windows.replays_everywhere PROPERTIES TIMEOUT 300)
    endif()
    add_test(NAME windows.music_calls
        COMMAND ${windows_scripts}/music_calls.sh $<TARGET_FILE:angelseal>)
    add_test(NAME windows.one_game_per_folder
        COMMAND ${windows_scripts}/one_game_per_folder.sh
            $<TARGET_FILE:angelseal>)
    add_test(NAME windows.control_c
        COMMAND ${windows_scripts}/control_c.sh $<TARGET_FILE:angelseal>)
    add_test(NAME windows.closing_window
        COMMAND ${windows_scripts}/closing_window.sh $<TARGET_FILE:angelseal>)
    add_test(NAME windows.typed_answers
        COMMAND ${windows_scripts}/typed_answers.sh $<TARGET_FILE:angelseal>)
    add_test(NAME windows.story_keys
        COMMAND ${windows_scripts}/story_keys.sh $<TARGET_FILE:angelseal>)
    add_test(NAME windows.xdg_save_folder
        COMMAND ${windows_scripts}/xdg_save_folder.sh $<TARGET_FILE:angelseal>)
    set_tests_properties(windows.piped_game windows.music_calls windows.one_game_per_folder
        windows.control_c windows.closing_window windows.typed_answers windows.story_keys
        windows.xdg_save_folder PROPERTIES TIMEOUT 300)
    # The console's own tests need a real console: wine gives one to a program started
    # on a pseudo-terminal (by wine itself: wine-start.sh would put a pipe in between).
    find_program(SCRIPT_PROGRAM script)
    if(SCRIPT_PROGRAM)
        add_test(NAME windows.console
            COMMAND ${SCRIPT_PROGRAM} -qec
                "ANGELSEAL_NEEDS_CONSOLE=1 ${ANGELSEAL_WINE} $<TARGET_FILE:angelseal_tests> --gtest_filter=WindowsConsoleTest.*"
                /dev/null)
        set_tests_properties(windows.console PROPERTIES TIMEOUT 120)
    endif()
endif()
