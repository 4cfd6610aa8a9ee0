# utf8proc: Unicode's grapheme clusters and character widths, for the line editor. The
# Linux build links Debian's library (libutf8proc-dev, which tools/ensure-deps.sh
# installs); the Windows and browser builds compile its source, which
# tools/ensure-utf8proc-source.sh fetches into build/deps/utf8proc.
if(WIN32 OR EMSCRIPTEN)
    # utf8proc is written in C.
    enable_language(C)
    set(ANGELSEAL_UTF8PROC_SOURCE "${PROJECT_SOURCE_DIR}/build/deps/utf8proc" CACHE PATH
        "utf8proc's source, for the builds that compile it")
    if(NOT EXISTS "${ANGELSEAL_UTF8PROC_SOURCE}/utf8proc.c")
        execute_process(COMMAND "${PROJECT_SOURCE_DIR}/tools/ensure-utf8proc-source.sh"
                        RESULT_VARIABLE fetched)
    endif()
    if(NOT EXISTS "${ANGELSEAL_UTF8PROC_SOURCE}/utf8proc.c")
        message(FATAL_ERROR "utf8proc's source is missing: run tools/ensure-utf8proc-source.sh "
                            "as root.")
    endif()
    add_library(angelseal_utf8proc STATIC "${ANGELSEAL_UTF8PROC_SOURCE}/utf8proc.c")
    target_compile_definitions(angelseal_utf8proc PUBLIC UTF8PROC_STATIC)
    target_include_directories(angelseal_utf8proc SYSTEM PUBLIC "${ANGELSEAL_UTF8PROC_SOURCE}")
else()
    find_path(UTF8PROC_INCLUDE_DIR utf8proc.h)
    # The static library: the game carries what it needs of Unicode's data itself.
    find_library(UTF8PROC_LIBRARY NAMES libutf8proc.a utf8proc)
    if(NOT UTF8PROC_INCLUDE_DIR OR NOT UTF8PROC_LIBRARY)
        message(FATAL_ERROR "The game needs utf8proc: run tools/ensure-deps.sh as root, or "
                            "install libutf8proc-dev.")
    endif()
    add_library(angelseal_utf8proc INTERFACE)
    target_link_libraries(angelseal_utf8proc INTERFACE ${UTF8PROC_LIBRARY})
    target_include_directories(angelseal_utf8proc SYSTEM INTERFACE ${UTF8PROC_INCLUDE_DIR})
endif()
