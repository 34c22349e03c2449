# The libraries below VELK for the Windows cross build. Debian ships simdjson, liblzma and
# GoogleTest as Linux libraries or as sources; here each is built with the MinGW toolchain
# from Debian's own sources, and the find_package calls of the build find them through the
# modules in find/ (which CMake asks before any package configuration):
#   simdjson       its single-file amalgamation (singleheader/simdjson.cpp and simdjson.h) from
#                  Debian's simdjson source package, of the version of libsimdjson-dev
#   liblzma        Debian's xz-utils source package, with its own CMake build
#   GoogleTest     /usr/src/googletest of Debian's googletest package
#   nlohmann-json  header-only: the headers of Debian's nlohmann-json3-dev
# Source packages are fetched by debian-source.sh into the build folder at the first configure.
set(VELK_DEBIAN_SOURCES ${CMAKE_BINARY_DIR}/debian-sources)
set(VELK_WINDOWS_CMAKE ${CMAKE_CURRENT_LIST_DIR})
list(PREPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR}/find)

# velk_debian_source(PACKAGE DEV_PACKAGE VARIABLE): VARIABLE names the folder of the unpacked
# source package PACKAGE, of the version of DEV_PACKAGE installed for the Linux build.
function(velk_debian_source package dev_package variable)
    execute_process(COMMAND dpkg-query -W -f=\${Version} ${dev_package}
                    OUTPUT_VARIABLE version RESULT_VARIABLE missing ERROR_QUIET)
    if(missing)
        message(FATAL_ERROR "${dev_package} is not installed: run make deps first.")
    endif()
    if(NOT EXISTS ${VELK_DEBIAN_SOURCES}/${package}/.unpacked)
        message(STATUS "Fetching Debian's ${package} ${version} sources")
    endif()
    execute_process(COMMAND sh ${VELK_WINDOWS_CMAKE}/debian-source.sh ${package} ${version}
                            ${VELK_DEBIAN_SOURCES}
                    RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "Could not fetch Debian's ${package} sources (see above).")
    endif()
    set(${variable} ${VELK_DEBIAN_SOURCES}/${package} PARENT_SCOPE)
endfunction()
