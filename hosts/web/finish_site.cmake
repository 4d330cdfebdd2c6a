# Finishes the page's site directory once its files are in place: writes the service worker
# with the list of files it keeps offline and a cache name that changes with their contents,
# and puts precompressed copies (.gz, .br) of the files that compress beside them.
#   cmake -DSITE_DIR=... -DFILES=name,name,... -DSERVICE_WORKER_TEMPLATE=... -DSTAMP=...
#         -P finish_site.cmake
# FILES names the page's files in SITE_DIR, the service worker aside.

string(REPLACE "," ";" site_files "${FILES}")
list(SORT site_files)

set(contents "")
set(quoted "'./'")
foreach(name IN LISTS site_files)
  file(SHA256 ${SITE_DIR}/${name} hash)
  string(APPEND contents "${name} ${hash}\n")
  string(APPEND quoted ", '${name}'")
endforeach()
string(SHA256 version "${contents}")
string(SUBSTRING ${version} 0 16 SITE_VERSION)
set(SITE_FILES ${quoted})
configure_file(${SERVICE_WORKER_TEMPLATE} ${SITE_DIR}/sw.js @ONLY)

list(APPEND site_files sw.js)
foreach(name IN LISTS site_files)
  if(name MATCHES "\\.(html|js|css|wasm|data|webmanifest)$")
    set(path ${SITE_DIR}/${name})
    execute_process(COMMAND gzip -9 -n -k -f ${path} COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND brotli -q 11 -k -f ${path} COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()
file(TOUCH ${STAMP})
