# `cpack -G DEB` in the build folder: a Debian package of the program,
# its dependencies found by dpkg-shlibdeps. The xcb platform plugin is a
# plugin, not a linked library, so it is named by hand.
set(CPACK_PACKAGE_NAME nivo-darura)
set(CPACK_PACKAGE_VENDOR "NIVO")
set(CPACK_PACKAGE_CONTACT "NIVO Darura developers <darura@nivo.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION "Finds the Corvanta, VORTELAN and TELVO/QDX devices on the local network and \
configures them: addresses, names, serial ports, credentials, restart, factory reset and head pairing.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_GENERATOR DEB)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
include(CPack)
