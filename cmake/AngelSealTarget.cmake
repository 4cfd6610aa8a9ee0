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
endfunction()

# One layer of the game: a static library whose headers are included from src/.
function(angelseal_library target)
    add_library(${target} STATIC ${ARGN})
    angelseal_target_settings(${target})
    target_compile_features(${target} PUBLIC cxx_std_20)
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
endfunction()
