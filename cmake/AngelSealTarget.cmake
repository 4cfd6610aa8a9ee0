include(CheckCXXCompilerFlag)

# The language standard and warnings every target of the game is built with.
function(angelseal_target_settings target)
    target_compile_features(${target} PRIVATE cxx_std_20)
    set_target_properties(${target} PROPERTIES CXX_EXTENSIONS OFF)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
    # No path of the build machine in an optimised build (__FILE__, debug information):
    # the same sources build the same bytes in any folder.
    foreach(folder ${PROJECT_SOURCE_DIR} ${CMAKE_BINARY_DIR})
        target_compile_options(${target} PRIVATE
            $<$<NOT:$<CONFIG:Debug>>:-ffile-prefix-map=${folder}/=>)
    endforeach()
    if(ANGELSEAL_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
    angelseal_hardening(${target})
endfunction()

# Release builds carry the hardening Debian builds its packages with: a stack protector,
# checked string and memory functions, relocations read-only and bound at start, and a
# position-independent executable (CMAKE_POSITION_INDEPENDENT_CODE, set once for all);
# and, where the compiler has it, stack clash protection, which hardening-check asks for
# as well.
# Windows gets what MinGW offers of it: the stack protector, and an image that loads at
# a random base, high in the address space, with data that cannot run.
function(angelseal_hardening target)
    if(EMSCRIPTEN)
        return()
    endif()
    set(compile -fstack-protector-strong)
    if(WIN32)
        set(link -fstack-protector-strong "LINKER:--dynamicbase,--nxcompat,--high-entropy-va")
    else()
        # A compiler that defines its own level of _FORTIFY_SOURCE would warn of the
        # second definition.
        list(APPEND compile -U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=2 -Wformat -Werror=format-security)
        set(link "LINKER:-z,relro,-z,now")
        check_cxx_compiler_flag(-fstack-clash-protection ANGELSEAL_HAS_STACK_CLASH_PROTECTION)
        if(ANGELSEAL_HAS_STACK_CLASH_PROTECTION)
            list(APPEND compile -fstack-clash-protection)
        endif()
    endif()
    target_compile_options(${target} PRIVATE "$<$<CONFIG:Release>:${compile}>")
    target_link_options(${target} PRIVATE "$<$<CONFIG:Release>:${link}>")
endfunction()

# One layer of the game: a static library whose headers are included from src/.
function(angelseal_library target)
    add_library(${target} STATIC ${ARGN})
    angelseal_target_settings(${target})
    target_compile_features(${target} PUBLIC cxx_std_20)
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
endfunction()
