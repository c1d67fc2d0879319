# Installing the game the way desktop players and packagers expect:
#   <prefix>/bin/brackmoor
#   <prefix>/share/brackmoor/content/...        (found by the binary from its own place)
#   <prefix>/share/applications/brackmoor.desktop
#   <prefix>/share/icons/hicolor/<n>x<n>/apps/brackmoor.png
# and a Debian package of the same tree (cpack -G DEB) whose dependencies
# come from the libraries the binary links (dpkg-shlibdeps).
include(GNUInstallDirs)

install(TARGETS brackmoor RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/content/
        DESTINATION ${CMAKE_INSTALL_DATADIR}/brackmoor/content)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/brackmoor.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 64 128 256)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/icons/brackmoor_${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME brackmoor.png)
endforeach()

set(CPACK_PACKAGE_NAME brackmoor)
set(CPACK_PACKAGE_VENDOR "Brackmoor developers")
set(CPACK_PACKAGE_CONTACT "Brackmoor developers <dev@brackmoor.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "First-person military shooter")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Not linked but used at run time: the interface font and GL/EGL drivers.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, libgl1-mesa-dri")
include(CPack)
