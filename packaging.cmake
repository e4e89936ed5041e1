# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 NIVO Darura developers

# `cpack -G DEB` in the build folder: a Debian package of the program,
# its dependencies found by dpkg-shlibdeps. The xcb platform plugin is a
# plugin, not a linked library, so it is named by hand.
#
# The package is built from this tree and versioned as the program is, with
# no Debian revision: a native package, whose Debian changelog is
# usr/share/doc/nivo-darura/changelog.gz.
set(CPACK_PACKAGE_NAME nivo-darura)
set(CPACK_PACKAGE_VENDOR "NIVO")
set(CPACK_PACKAGE_CONTACT "NIVO Darura developers <darura@nivo.example>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
# The synopsis, and the extended description in lines that fit a terminal.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "tool to find and configure NIVO KVM-over-IP and serial-server devices")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "NIVO Darura finds the Corvanta, VORTELAN and TELVO/QDX devices of the NIVO
range on the local network and configures them in one window: addresses,
names, serial-port settings, credentials, restart, factory reset, and the
pairing of receiver and transmitter heads.")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PROJECT_HOMEPAGE_URL})
set(CPACK_GENERATOR DEB)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# Qt's own texts (dialog buttons, context menus) in the desktop's language.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
# Files 0644, programs and folders 0755, the control files as dpkg wants
# them, whatever the umask of whoever builds the package.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)

# What the package says about itself: copyright, changelog, manual pages and
# AppStream metadata.
add_subdirectory(packaging)
