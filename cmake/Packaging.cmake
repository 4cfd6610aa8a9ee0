# What the game installs, and the downloads CPack packs from it, each named with the
# version of project() (which --version prints too):
#   Windows: angelseal-<version>-windows.zip, angelseal.exe with its music folder beside it;
#   elsewhere: an install to any prefix (the game in bin/, its music in
#   share/angelseal/music, the manual page in share/man/man6), and the Debian package
#   angelseal_<version>_<arch>.deb, built from the preset "package", which installs to
#   /usr with Debian's layout for games (/usr/games, /usr/share/games/angelseal).
# The game finds its music relative to its own executable (src/music/music_folders.h),
# so every one of these plays music wherever it is put.
# The web site's archive is cmake/WebSite.cmake's.
set(CPACK_PACKAGE_NAME angelseal)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "role-playing game for the terminal")
set(ANGELSEAL_MAINTAINER "Angel Seal developers <angelseal@example.org>" CACHE STRING
    "Who the Debian package names as its maintainer")
set(CPACK_PACKAGE_CONTACT ${ANGELSEAL_MAINTAINER})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_RPM_PACKAGE_LICENSE ${ANGELSEAL_LICENSE})
# The game's name for software centres (AppStream's component id, reverse DNS of the
# maintainer's domain), which names its metainfo file in doc/.
set(ANGELSEAL_APPSTREAM_ID org.example.angelseal)

if(WIN32)
    # A folder to unzip and play: angelseal.exe (stripped), its music folder beside it,
    # the player's README.txt and LICENSE.txt, both with the CRLF line ends Windows'
    # own editors show.
    install(TARGETS angelseal RUNTIME DESTINATION .)
    foreach(text doc/windows-readme.txt:README.txt LICENSE:LICENSE.txt)
        string(REPLACE ":" ";" names ${text})
        list(GET names 0 source)
        list(GET names 1 name)
        configure_file(${PROJECT_SOURCE_DIR}/${source} ${CMAKE_BINARY_DIR}/${name}
            @ONLY NEWLINE_STYLE CRLF)
        install(FILES ${CMAKE_BINARY_DIR}/${name} DESTINATION .)
    endforeach()
    set(CPACK_GENERATOR ZIP)
    set(CPACK_STRIP_FILES ON)
    set(CPACK_PACKAGE_FILE_NAME angelseal-${PROJECT_VERSION}-windows)
    include(CPack)
    return()
endif()
if(EMSCRIPTEN)
    return()
endif()

# Folders as Debian wants them whatever the umask of the machine that installs.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(ANGELSEAL_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/angelseal)

# Dates written into the package come from SOURCE_DATE_EPOCH when it is set (make package
# sets it to the last commit's time), so that a package can be built again the same.
string(TIMESTAMP ANGELSEAL_RELEASE_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/changelog.in
    ${CMAKE_BINARY_DIR}/doc/changelog @ONLY)

# Manual pages and the changelog go gzipped, without a name or a time in the header.
set(ANGELSEAL_GZIPPED_DOCS)
foreach(doc ${PROJECT_SOURCE_DIR}/doc/angelseal.6 ${CMAKE_BINARY_DIR}/doc/changelog)
    get_filename_component(name ${doc} NAME)
    set(gzipped ${CMAKE_BINARY_DIR}/doc/${name}.gz)
    add_custom_command(OUTPUT ${gzipped}
        COMMAND sh -c "gzip -9 -n -c \"$0\" > \"$1\"" ${doc} ${gzipped}
        DEPENDS ${doc}
        VERBATIM)
    list(APPEND ANGELSEAL_GZIPPED_DOCS ${gzipped})
endforeach()
add_custom_target(angelseal_docs ALL DEPENDS ${ANGELSEAL_GZIPPED_DOCS})

install(TARGETS angelseal RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_BINARY_DIR}/doc/angelseal.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_BINARY_DIR}/doc/changelog.gz ${CMAKE_CURRENT_LIST_DIR}/debian/copyright
    DESTINATION ${ANGELSEAL_DOC_DIR})
# A launcher for desktop menus: the game in a terminal window, keeping its save in the
# desktop's folder for the player's data (--save-dir-xdg), with its icon.
install(FILES ${PROJECT_SOURCE_DIR}/doc/angelseal.desktop
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/doc/angelseal.svg
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps)
# What software centres list of the game (AppStream), its release the version of
# project() on the day of the last commit (SOURCE_DATE_EPOCH, as the changelog's date).
string(TIMESTAMP ANGELSEAL_RELEASE_DAY "%Y-%m-%d" UTC)
set(ANGELSEAL_METAINFO ${ANGELSEAL_APPSTREAM_ID}.metainfo.xml)
configure_file(${PROJECT_SOURCE_DIR}/doc/${ANGELSEAL_METAINFO} ${CMAKE_BINARY_DIR}/doc/${ANGELSEAL_METAINFO}
    @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/doc/${ANGELSEAL_METAINFO}
    DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)

# The Debian package. Its Depends come from the libraries the game links (dpkg-shlibdeps);
# SDL2_mixer is only recommended, since the game opens it itself when it first plays a
# tune and plays in silence without it.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS libsdl2-mixer-2.0-0)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_STRIP_FILES ON)
# CPack writes the summary as the first line, then these lines indented.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Keep a roster of heroes, explore, fight, trade, rest, level up, and break the
Demon Lord Urizen's hold on the land. The game plays in a terminal and keeps
its save file in the folder it is started in, or, started from the desktop
menu, in ~/.local/share/angelseal; its music plays through SDL2_mixer when that
library is installed.")
include(CPack)
