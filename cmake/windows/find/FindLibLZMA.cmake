# liblzma for the Windows cross build (see ../third_party.cmake): Debian's xz-utils sources
# with their own CMake build, of which only the library is built.
if(NOT TARGET LibLZMA::LibLZMA)
    velk_debian_source(xz-utils liblzma-dev xz_source)
    # Without xz's own tests, which are not VELK's to run.
    set(BUILD_TESTING OFF)
    add_subdirectory(${xz_source} ${CMAKE_BINARY_DIR}/xz-utils EXCLUDE_FROM_ALL)
    add_library(LibLZMA::LibLZMA INTERFACE IMPORTED GLOBAL)
    set_target_properties(LibLZMA::LibLZMA PROPERTIES INTERFACE_LINK_LIBRARIES liblzma
                          INTERFACE_INCLUDE_DIRECTORIES ${xz_source}/src/liblzma/api)
endif()
set(LibLZMA_FOUND TRUE)
set(LIBLZMA_FOUND TRUE)
