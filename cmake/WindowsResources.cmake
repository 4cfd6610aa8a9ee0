# angelseal.exe carries the game's icon and version information (cmake/windows/angelseal.rc.in,
# compiled by MinGW's windres), so Explorer and the taskbar show them. The icon is made
# at build time from doc/angelseal.svg: each size drawn by rsvg-convert, then packed by
# icotool (icoutils); tools/ensure-windows-deps.sh installs both. Nothing of the time or
# the folder of a build goes into the resources.
enable_language(RC)
find_program(ANGELSEAL_RSVG_CONVERT rsvg-convert)
find_program(ANGELSEAL_ICOTOOL icotool)
if(NOT ANGELSEAL_RSVG_CONVERT OR NOT ANGELSEAL_ICOTOOL)
    message(FATAL_ERROR "The Windows game's icon needs rsvg-convert and icotool: run "
                        "tools/ensure-windows-deps.sh as root, or install librsvg2-bin and icoutils.")
endif()

set(icon_folder ${CMAKE_BINARY_DIR}/icon)
set(icon_svg ${PROJECT_SOURCE_DIR}/doc/angelseal.svg)
set(ANGELSEAL_ICON ${icon_folder}/angelseal.ico)
# The sizes Explorer and the taskbar pick from; the largest is kept as PNG, as Windows
# reads it, the others as bitmaps.
set(icon_bitmaps)
foreach(size 16 32 48)
    set(png ${icon_folder}/angelseal-${size}.png)
    add_custom_command(OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${icon_folder}
        COMMAND ${ANGELSEAL_RSVG_CONVERT} --width ${size} --height ${size} --output ${png} ${icon_svg}
        DEPENDS ${icon_svg}
        VERBATIM)
    list(APPEND icon_bitmaps ${png})
endforeach()
set(icon_large ${icon_folder}/angelseal-256.png)
add_custom_command(OUTPUT ${icon_large}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${icon_folder}
    COMMAND ${ANGELSEAL_RSVG_CONVERT} --width 256 --height 256 --output ${icon_large} ${icon_svg}
    DEPENDS ${icon_svg}
    VERBATIM)
add_custom_command(OUTPUT ${ANGELSEAL_ICON}
    COMMAND ${ANGELSEAL_ICOTOOL} --create --output ${ANGELSEAL_ICON} ${icon_bitmaps} --raw=${icon_large}
    DEPENDS ${icon_bitmaps} ${icon_large}
    VERBATIM)
add_custom_target(angelseal_icon DEPENDS ${ANGELSEAL_ICON})

# Windows' version words: major, minor, patch, 0.
set(ANGELSEAL_VERSION_WORDS
    "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},0")
configure_file(${CMAKE_CURRENT_LIST_DIR}/windows/angelseal.rc.in ${CMAKE_BINARY_DIR}/angelseal.rc @ONLY)
set_source_files_properties(${CMAKE_BINARY_DIR}/angelseal.rc PROPERTIES OBJECT_DEPENDS ${ANGELSEAL_ICON})
target_sources(angelseal PRIVATE ${CMAKE_BINARY_DIR}/angelseal.rc)
add_dependencies(angelseal angelseal_icon)
