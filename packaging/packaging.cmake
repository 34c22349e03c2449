# Installation and the Debian package that `make package` builds: both programs, the
# desktop entry, the icon and the user guide.
include(GNUInstallDirs)

install(TARGETS velk-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(VELK_GUI)
    install(TARGETS velk RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    install(FILES ${CMAKE_CURRENT_LIST_DIR}/velk.desktop
            DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    install(FILES ${CMAKE_CURRENT_LIST_DIR}/velk.svg
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
endif()
install(FILES ${PROJECT_SOURCE_DIR}/docs/user-guide.md ${PROJECT_SOURCE_DIR}/README.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velk)
set(CPACK_PACKAGE_VENDOR "VELK")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Statistics for quiz bowl tournaments")
set(CPACK_PACKAGE_DESCRIPTION
    "VELK keeps the statistics of a quiz bowl tournament: teams and rosters, box scores, team and individual standings, linked HTML stat pages, plain-text reports and proposed schedules. velk is the desktop program, velk-cli runs its commands without a window.")
set(CPACK_PACKAGE_CONTACT "VELK developers <velk@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# The library packages the programs link, found by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR})
include(CPack)
