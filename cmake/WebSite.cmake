# The browser build: the game compiled to WebAssembly and the static site around it, in
# ANGELSEAL_SITE_DIR (index.html, the page's script and style, the terminal, the game's
# js and wasm, the music as MP3). Any static web server can serve the folder as it is.
set(ANGELSEAL_SITE_DIR ${CMAKE_BINARY_DIR}/site CACHE PATH "Where the web build puts its site")
set(ANGELSEAL_XTERM_MODULES ${PROJECT_SOURCE_DIR}/web/node_modules/@xterm)
# The terminal, and its addon that measures characters by Unicode 11's widths (emoji
# take two cells, as the game's line editor and word wrap count them).
set(ANGELSEAL_XTERM_FILES xterm/lib/xterm.js xterm/css/xterm.css
    addon-unicode11/lib/addon-unicode11.js)
foreach(xterm_file IN LISTS ANGELSEAL_XTERM_FILES)
    if(NOT EXISTS ${ANGELSEAL_XTERM_MODULES}/${xterm_file})
        message(FATAL_ERROR "The page's terminal is missing: run `npm ci` in web/ (or `make web`).")
    endif()
endforeach()
find_program(ANGELSEAL_RSVG_CONVERT rsvg-convert)
if(NOT ANGELSEAL_RSVG_CONVERT)
    message(FATAL_ERROR "The web build draws its PNG icons with rsvg-convert: apt-get install -y librsvg2-bin")
endif()
find_program(ANGELSEAL_LAME lame)
if(NOT ANGELSEAL_LAME)
    message(FATAL_ERROR "The web build encodes its music with lame: apt-get install -y lame")
endif()

# The upload button checks a save with the game's own loader; the page's own words are
# broken between words by the game's wrap.
target_sources(angelseal PRIVATE src/platform/browser/page_save_check.cpp
    src/platform/browser/page_text_wrap.cpp)

# Link-time optimisation takes a tenth off the wasm, and optimising it for size (-Oz,
# the smaller malloc) another twentieth of what the player downloads. Blocking reads become awaits (Asyncify); exceptions are JavaScript's, since wasm
# exceptions and Asyncify do not build together with this toolchain. The save folder
# is an IndexedDB file system, mounted and loaded by the page before main runs. The
# runtime outlives main, so the upload button still checks saves after the game ends.
# The command line's reading never waits for the player, so Asyncify leaves it as it
# is (a sixth of the wasm). The game is a module the page imports, with no globals.
target_link_options(angelseal PRIVATE
    -fexceptions
    -flto
    -Oz
    -sMALLOC=emmalloc
    -sASYNCIFY
    -sASYNCIFY_STACK_SIZE=65536
    -sASYNCIFY_REMOVE=CLI::*
    -sINVOKE_RUN=0
    -sMODULARIZE=1
    -sEXPORT_ES6=1
    -sEXPORT_NAME=createAngelSeal
    -sALLOW_MEMORY_GROWTH=1
    -sENVIRONMENT=web
    -sFORCE_FILESYSTEM=1
    -lidbfs.js
    "-sEXPORTED_FUNCTIONS=_main,_malloc,_free,_angelseal_check_save,_angelseal_wrap_page_text"
    "-sEXPORTED_RUNTIME_METHODS=callMain,FS,UTF8ToString,stringToUTF8,lengthBytesUTF8,addRunDependency,removeRunDependency")
set_target_properties(angelseal PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${ANGELSEAL_SITE_DIR})

set(ANGELSEAL_SITE_FILES)
foreach(page_file index.html style.css manifest.webmanifest icon.svg page.js terminal.js
        page_keys.js stored_save.js replay.js music.js controls.js game.js
        offline.js test_hooks.js
        live_transcript.js reader_switch.js answer_bar.js phone_layout.js
        remembered_choice.js page_words.js)
    add_custom_command(OUTPUT ${ANGELSEAL_SITE_DIR}/${page_file}
        COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/web/${page_file}
            ${ANGELSEAL_SITE_DIR}/${page_file}
        DEPENDS ${PROJECT_SOURCE_DIR}/web/${page_file})
    list(APPEND ANGELSEAL_SITE_FILES ${ANGELSEAL_SITE_DIR}/${page_file})
endforeach()
# The install icons, drawn from the one SVG: PNGs at 192 and 512 px as it is; a maskable
# one (its art already sits inside the round safe zone, so only the rounded corners are
# filled) and the apple-touch-icon on the icon's own black, which the system rounds.
set(ANGELSEAL_ICON_SVG ${PROJECT_SOURCE_DIR}/web/icon.svg)
foreach(icon "icon-192.png:192:" "icon-512.png:512:" "icon-maskable-512.png:512:#0c0c0c"
        "apple-touch-icon.png:180:#0c0c0c")
    string(REPLACE ":" ";" icon "${icon}")
    list(GET icon 0 name)
    list(GET icon 1 size)
    list(GET icon 2 background)
    set(background_option)
    if(background)
        set(background_option --background-color=${background})
    endif()
    add_custom_command(OUTPUT ${ANGELSEAL_SITE_DIR}/${name}
        COMMAND ${ANGELSEAL_RSVG_CONVERT} --width=${size} --height=${size} ${background_option}
            --output=${ANGELSEAL_SITE_DIR}/${name} ${ANGELSEAL_ICON_SVG}
        DEPENDS ${ANGELSEAL_ICON_SVG}
        COMMENT "Drawing the icon ${name}"
        VERBATIM)
    list(APPEND ANGELSEAL_SITE_FILES ${ANGELSEAL_SITE_DIR}/${name})
endforeach()

foreach(xterm_file IN LISTS ANGELSEAL_XTERM_FILES)
    get_filename_component(name ${xterm_file} NAME)
    add_custom_command(OUTPUT ${ANGELSEAL_SITE_DIR}/${name}
        COMMAND ${CMAKE_COMMAND} -E copy ${ANGELSEAL_XTERM_MODULES}/${xterm_file}
            ${ANGELSEAL_SITE_DIR}/${name}
        DEPENDS ${ANGELSEAL_XTERM_MODULES}/${xterm_file})
    list(APPEND ANGELSEAL_SITE_FILES ${ANGELSEAL_SITE_DIR}/${name})
endforeach()

# The tunes are mono 22 kHz; 24 kbit/s MP3 keeps all six at a few hundred kilobytes,
# a format every current browser plays.
foreach(wave IN LISTS ANGELSEAL_MUSIC_FILES)
    get_filename_component(tune ${wave} NAME_WE)
    set(mp3 ${ANGELSEAL_SITE_DIR}/music/${tune}.mp3)
    add_custom_command(OUTPUT ${mp3}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${ANGELSEAL_SITE_DIR}/music
        COMMAND ${ANGELSEAL_LAME} --quiet -m m -b 24 ${wave} ${mp3}
        DEPENDS ${wave}
        COMMENT "Encoding ${tune} for the web")
    list(APPEND ANGELSEAL_SITE_FILES ${mp3})
endforeach()

# The service worker keeps the player's site for playing offline (the tests' module is
# kept as it is first fetched).
set(offline_files angelseal.js angelseal.wasm)
foreach(file IN LISTS ANGELSEAL_SITE_FILES)
    file(RELATIVE_PATH name ${ANGELSEAL_SITE_DIR} ${file})
    if(NOT name STREQUAL "test_hooks.js")
        list(APPEND offline_files ${name})
    endif()
endforeach()
add_custom_command(OUTPUT ${ANGELSEAL_SITE_DIR}/service_worker.js
    COMMAND ${CMAKE_COMMAND} -DSITE_DIR=${ANGELSEAL_SITE_DIR}
        -DTEMPLATE=${PROJECT_SOURCE_DIR}/web/service_worker.js.in
        -DPROJECT_VERSION=${PROJECT_VERSION} "-DFILES=${offline_files}"
        -DOUTPUT=${ANGELSEAL_SITE_DIR}/service_worker.js
        -P ${PROJECT_SOURCE_DIR}/cmake/WebSiteOffline.cmake
    DEPENDS ${ANGELSEAL_SITE_FILES} angelseal ${PROJECT_SOURCE_DIR}/web/service_worker.js.in
        ${PROJECT_SOURCE_DIR}/cmake/WebSiteOffline.cmake
    VERBATIM)
list(APPEND ANGELSEAL_SITE_FILES ${ANGELSEAL_SITE_DIR}/service_worker.js)

add_custom_target(angelseal_site ALL DEPENDS ${ANGELSEAL_SITE_FILES})

# The site as one download for a web host: angelseal-<version>-web.zip, the site's files
# and the game's LICENSE in a folder of that name (make package).
set(ANGELSEAL_SITE_ARCHIVE_NAME angelseal-${PROJECT_VERSION}-web)
set(ANGELSEAL_SITE_ARCHIVE ${CMAKE_BINARY_DIR}/${ANGELSEAL_SITE_ARCHIVE_NAME}.zip)
set(staging ${CMAKE_BINARY_DIR}/site-archive)
add_custom_command(OUTPUT ${ANGELSEAL_SITE_ARCHIVE}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${staging}
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${ANGELSEAL_SITE_DIR}
        ${staging}/${ANGELSEAL_SITE_ARCHIVE_NAME}
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/LICENSE
        ${staging}/${ANGELSEAL_SITE_ARCHIVE_NAME}/LICENSE
    COMMAND ${CMAKE_COMMAND} -E chdir ${staging}
        ${CMAKE_COMMAND} -E tar cf ${ANGELSEAL_SITE_ARCHIVE} --format=zip
            ${ANGELSEAL_SITE_ARCHIVE_NAME}
    DEPENDS ${ANGELSEAL_SITE_FILES} ${PROJECT_SOURCE_DIR}/LICENSE angelseal
    COMMENT "Packing the site into ${ANGELSEAL_SITE_ARCHIVE_NAME}.zip"
    VERBATIM)
add_custom_target(angelseal_site_archive DEPENDS ${ANGELSEAL_SITE_ARCHIVE})

# The word wrap's shared table of cases, played by the wrap as compiled for the page;
# make test-web runs it with node (the Linux and Windows suites play the same table).
# One file, the wasm inside: this emscripten fetches a wasm file beside it, which
# node does not do for a local path.
add_executable(angelseal_word_wrap_cases tests/platform/browser/word_wrap_cases_main.cpp)
target_include_directories(angelseal_word_wrap_cases PRIVATE ${PROJECT_SOURCE_DIR}/tests)
target_link_libraries(angelseal_word_wrap_cases PRIVATE angelseal_console)
target_link_options(angelseal_word_wrap_cases PRIVATE -sENVIRONMENT=node -sNODERAWFS=1
    -sSINGLE_FILE=1)

# Memory that runs out while the page's terminal gathers the game's text is said, never a
# cut output: checked on the terminal's output as compiled for the page, run with node
# by make test-web, its calls to the page answered by a stub.
add_executable(angelseal_terminal_output_memory
    tests/platform/browser/terminal_output_memory_main.cpp
    src/platform/browser/browser_terminal_output.cpp)
target_include_directories(angelseal_terminal_output_memory PRIVATE ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(angelseal_terminal_output_memory PRIVATE angelseal_console)
target_link_options(angelseal_terminal_output_memory PRIVATE -sENVIRONMENT=node -sSINGLE_FILE=1
    --pre-js ${PROJECT_SOURCE_DIR}/tests/platform/browser/page_calls_stub.js)
set_property(TARGET angelseal_terminal_output_memory APPEND PROPERTY LINK_DEPENDS
    ${PROJECT_SOURCE_DIR}/tests/platform/browser/page_calls_stub.js)
