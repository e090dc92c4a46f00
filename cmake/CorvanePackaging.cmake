# Install rules and the Debian packages (cmake --build build --target package):
#   corvane     the desktop program, corvane-cli, the desktop entry, icons and AppStream metadata
#   tolvserver  TolvServer, its systemd unit and system user, /etc/tolvserver/Config.ini (0600)
# The paths the desktop looks for a packaged server at (src/console/ServerInstallation.cpp) are
# the ones used here.
set(pkg ${PROJECT_SOURCE_DIR}/packaging)

# Debian wants the changelog compressed without a time stamp.
set(corvane_changelog ${PROJECT_BINARY_DIR}/packaging/changelog.gz)
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/packaging)
add_custom_command(OUTPUT ${corvane_changelog}
  COMMAND gzip -9n -c ${pkg}/doc/changelog > ${corvane_changelog}
  DEPENDS ${pkg}/doc/changelog VERBATIM)
add_custom_target(corvane-changelog ALL DEPENDS ${corvane_changelog})
set(tolvserver_man ${PROJECT_BINARY_DIR}/packaging/TolvServer.8.gz)
add_custom_command(OUTPUT ${tolvserver_man}
  COMMAND gzip -9n -c ${pkg}/TolvServer.8 > ${tolvserver_man}
  DEPENDS ${pkg}/TolvServer.8 VERBATIM)
add_custom_target(tolvserver-man ALL DEPENDS ${tolvserver_man})
set(corvane_man ${PROJECT_BINARY_DIR}/packaging/corvane.1.gz)
add_custom_command(OUTPUT ${corvane_man}
  COMMAND gzip -9n -c ${pkg}/corvane.1 > ${corvane_man}
  DEPENDS ${pkg}/corvane.1 VERBATIM)
add_custom_target(corvane-man ALL DEPENDS ${corvane_man})

install(TARGETS corvane RUNTIME DESTINATION bin COMPONENT desktop)
install(FILES ${pkg}/org.corvane.Corvane.desktop DESTINATION share/applications COMPONENT desktop)
install(FILES ${pkg}/org.corvane.Corvane.metainfo.xml DESTINATION share/metainfo COMPONENT desktop)
install(FILES ${pkg}/icons/corvane.svg DESTINATION share/icons/hicolor/scalable/apps COMPONENT desktop)
foreach(size 48 128 256)
  install(FILES ${pkg}/icons/corvane-${size}.png DESTINATION share/icons/hicolor/${size}x${size}/apps
          RENAME corvane.png COMPONENT desktop)
endforeach()
install(FILES ${pkg}/doc/copyright ${corvane_changelog} DESTINATION share/doc/corvane COMPONENT desktop)
install(FILES ${corvane_man} DESTINATION share/man/man1 COMPONENT desktop)

if(CORVANE_BUILD_SERVER)
  install(TARGETS TolvServer RUNTIME DESTINATION sbin COMPONENT server)
  # Debian 12 keeps packaged units under /lib.
  install(FILES ${pkg}/tolvserver.service DESTINATION /lib/systemd/system COMPONENT server)
  install(FILES ${pkg}/tolvserver.sysusers DESTINATION lib/sysusers.d RENAME tolvserver.conf COMPONENT server)
  install(FILES ${pkg}/Config.ini DESTINATION /etc/tolvserver PERMISSIONS OWNER_READ OWNER_WRITE
          COMPONENT server)
  install(FILES ${pkg}/doc/copyright ${corvane_changelog} DESTINATION share/doc/tolvserver COMPONENT server)
  install(FILES ${tolvserver_man} DESTINATION share/man/man8 COMPONENT server)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME corvane)
set(CPACK_PACKAGE_VENDOR "Corvane developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH})
set(CPACK_PACKAGE_CONTACT "Corvane developers <dev@corvane.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL desktop)
if(CORVANE_BUILD_SERVER)
  list(APPEND CPACK_COMPONENTS_ALL server)
endif()
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://corvane.org/")

set(CPACK_DEBIAN_DESKTOP_PACKAGE_NAME corvane)
set(CPACK_DEBIAN_DESKTOP_PACKAGE_SECTION net)
# Loaded as plugins, so the library scan cannot see them: the database driver is needed to open the
# local database; Qt's own translations and a CJK font make the Chinese interface whole.
set(CPACK_DEBIAN_DESKTOP_PACKAGE_DEPENDS "libqt6sql6-sqlite")
set(CPACK_DEBIAN_DESKTOP_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-noto-cjk | fonts-wqy-microhei")
set(CPACK_COMPONENT_DESKTOP_DESCRIPTION
    "WeCom messaging desktop program and its command line\nCorvane sends text, news, picture and file messages to the members of a WeCom\ncorporation, with payslips and other personal content taken from workbooks.\nIt is also the console of the Corvane corporate server. corvane-cli drives\nthe same work from the command line.")

set(CPACK_DEBIAN_SERVER_PACKAGE_NAME tolvserver)
set(CPACK_DEBIAN_SERVER_PACKAGE_SECTION net)
set(CPACK_DEBIAN_SERVER_PACKAGE_DEPENDS "adduser")
set(CPACK_DEBIAN_SERVER_PACKAGE_RECOMMENDS "postgresql")
set(CPACK_DEBIAN_SERVER_PACKAGE_CONTROL_EXTRA
    "${pkg}/deb/tolvserver/postinst;${pkg}/deb/tolvserver/prerm;${pkg}/deb/tolvserver/postrm;${pkg}/deb/tolvserver/conffiles")
set(CPACK_COMPONENT_SERVER_DESCRIPTION
    "Corvane corporate server as a systemd service\nTolvServer answers the Corvane console over its encrypted link, keeps the\nbusiness data in PostgreSQL and runs the WeCom token refresh, the directory\nsynchronisation and the scheduled custom jobs itself.")
include(CPack)
