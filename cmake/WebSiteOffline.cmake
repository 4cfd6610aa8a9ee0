# Writes the site's service worker (web/service_worker.js.in) for one build: its version
# is the project's and a hash of every file it keeps, so any change to the site is a
# new worker. Run as a script: cmake -DSITE_DIR=... -DTEMPLATE=... -DPROJECT_VERSION=...
# "-DFILES=a;b;..." (paths inside SITE_DIR) -DOUTPUT=... -P WebSiteOffline.cmake
set(hashes "")
set(listed "")
foreach(file IN LISTS FILES)
    file(SHA256 ${SITE_DIR}/${file} hash)
    string(APPEND hashes "${file} ${hash}\n")
    list(APPEND listed "\"${file}\"")
endforeach()
string(SHA256 site_hash "${hashes}")
string(SUBSTRING ${site_hash} 0 12 site_hash)
set(SITE_VERSION ${PROJECT_VERSION}-${site_hash})
# './' is the page itself, as its address names it.
list(JOIN listed ",\n  " joined)
set(SITE_FILES "[\n  \"./\",\n  ${joined},\n]")
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
