# Assembles the static site. Every file of a build but the page itself, the service worker and the
# check that the page started lies in a folder named by the build's version, v/VERSION/, where
# VERSION is the digest of their contents: a page can only ever load the files of its own build,
# and a server that holds two builds at once (or half of a new one) never hands one page a mix.
# index.html names that folder; sw.js lists every file with its own digest, which it checks before
# it installs a version. The check stands beside the page so that it runs even where the folder
# is missing; it depends on nothing of a build.
# Called by the build with SITE, PAGE_FILES, MODULE_JS, ICON and SAMPLE.
file(REMOVE_RECURSE ${SITE})
set(staging ${SITE}/v/staging)
file(MAKE_DIRECTORY ${staging})

set(service_worker "")
set(page "")
foreach(page_file IN LISTS PAGE_FILES)
  get_filename_component(name ${page_file} NAME)
  if(name STREQUAL "service_worker.js")
    set(service_worker ${page_file})
  elseif(name STREQUAL "index.html")
    set(page ${page_file})
  elseif(name STREQUAL "serving_check.js")
    file(COPY ${page_file} DESTINATION ${SITE})
  else()
    file(COPY ${page_file} DESTINATION ${staging})
  endif()
endforeach()
get_filename_component(module_dir ${MODULE_JS} DIRECTORY)
get_filename_component(module_name ${MODULE_JS} NAME_WE)
file(COPY ${MODULE_JS} ${module_dir}/${module_name}.wasm DESTINATION ${staging})
file(COPY_FILE ${ICON} ${staging}/icon.svg)
file(COPY_FILE ${SAMPLE} ${staging}/sample-roster.txt)

# The version: the digest of the page's template and of every file of the folder.
file(GLOB build_files RELATIVE ${staging} ${staging}/*)
list(SORT build_files)
file(SHA256 ${page} page_digest)
file(SHA256 ${SITE}/serving_check.js check_digest)
set(digests "${page_digest} index.html\n${check_digest} serving_check.js\n")
foreach(name IN LISTS build_files)
  file(SHA256 ${staging}/${name} digest)
  string(APPEND digests "${digest} ${name}\n")
endforeach()
string(SHA256 SITE_VERSION "${digests}")
string(SUBSTRING ${SITE_VERSION} 0 16 SITE_VERSION)
file(RENAME ${staging} ${SITE}/v/${SITE_VERSION})
configure_file(${page} ${SITE}/index.html @ONLY)

# Every file the page needs offline, each with the digest the service worker checks it against.
file(SHA256 ${SITE}/index.html digest)
set(SITE_FILES "  ['./', '${digest}'],\n  ['serving_check.js', '${check_digest}'],\n")
foreach(name IN LISTS build_files)
  file(SHA256 ${SITE}/v/${SITE_VERSION}/${name} digest)
  string(APPEND SITE_FILES "  ['v/${SITE_VERSION}/${name}', '${digest}'],\n")
endforeach()
configure_file(${service_worker} ${SITE}/sw.js @ONLY)
