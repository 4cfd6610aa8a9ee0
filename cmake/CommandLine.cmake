# The command line is read with CLI11, a header-only library (Debian's libcli11-dev,
# installed by tools/ensure-deps.sh). Its headers serve every target, so they are looked
# up on the build machine even in a cross build; there they are copied into the build
# tree, so that none of the build machine's other headers can stand in for the target's.
find_path(ANGELSEAL_CLI11_DIR CLI/CLI.hpp
    PATHS /usr/include /usr/local/include
    NO_CMAKE_FIND_ROOT_PATH)
if(NOT ANGELSEAL_CLI11_DIR)
    message(FATAL_ERROR "CLI11 not found; on Debian: apt-get install libcli11-dev")
endif()
if(CMAKE_CROSSCOMPILING)
    file(COPY ${ANGELSEAL_CLI11_DIR}/CLI DESTINATION ${CMAKE_BINARY_DIR}/cli11)
    set(ANGELSEAL_CLI11_INCLUDE_DIR ${CMAKE_BINARY_DIR}/cli11)
else()
    set(ANGELSEAL_CLI11_INCLUDE_DIR ${ANGELSEAL_CLI11_DIR})
endif()
