# Writes the site's service worker (web/service_worker.js.in) for one build: its version
# is the project's and a hash of every file it keeps, so any change to the site is a
# new worker; each file is listed with the start of its own hash, by which the worker
# knows a copy of it from an older build's. The tunes and the install icons are kept
# later, when first asked for. Run as a script: cmake -DSITE_DIR=... -DTEMPLATE=...
# -DPROJECT_VERSION=... "-DFILES=a;b;..." (paths inside SITE_DIR) -DOUTPUT=...
# -P WebSiteOffline.cmake
set(hashes "")
set(now "")
set(later "")
foreach(file IN LISTS FILES)
    file(SHA256 ${SITE_DIR}/${file} hash)
    string(APPEND hashes "${file} ${hash}\n")
    string(SUBSTRING ${hash} 0 16 short)
    # './' is the page itself, as its address names it.
    if(file STREQUAL "index.html")
        list(APPEND now "\"./\": \"${short}\"")
    elseif(file MATCHES "^music/|\\.png$")
        list(APPEND later "\"${file}\": \"${short}\"")
    else()
        list(APPEND now "\"${file}\": \"${short}\"")
    endif()
endforeach()
string(SHA256 site_hash "${hashes}")
string(SUBSTRING ${site_hash} 0 12 site_hash)
set(SITE_VERSION ${PROJECT_VERSION}-${site_hash})
list(JOIN now ",\n  " joined)
set(SITE_FILES "{\n  ${joined},\n}")
list(JOIN later ",\n  " joined)
set(LATER_FILES "{\n  ${joined},\n}")
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
