# GoogleTest for the Windows cross build (see ../third_party.cmake): Debian's googletest
# sources, built with the same toolchain.
if(NOT TARGET GTest::gtest)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    # It names its libraries GTest::gtest, GTest::gmock and GTest::gtest_main itself.
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endif()
set(GTest_FOUND TRUE)
set(GTEST_FOUND TRUE)
