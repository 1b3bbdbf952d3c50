# The Debian package, made by CPack from the same install as `cmake --install`
# (`cpack -G DEB` in the build folder, or `cmake --build <build> --target package`).
# dpkg-shlibdeps names the libraries the program links; the Qt plug-ins and QML
# modules it loads at run time are named here, as no linker sees them.
set(CPACK_GENERATOR DEB)
# CPack installs the component by name (every rule's, see the top-level
# CMakeLists.txt), so that its install writes the package's file list to
# install_manifest_kivorra.txt: install_manifest.txt stays the list of the
# plain `cmake --install`, which the README's removal reads.
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};${CMAKE_INSTALL_DEFAULT_COMPONENT_NAME};/")
set(CPACK_PACKAGE_NAME kivorra)
set(CPACK_PACKAGE_VERSION "${KIVORRA_PROGRAM_VERSION}")
set(CPACK_PACKAGE_VENDOR "Lumeri Controls")
set(CPACK_PACKAGE_CONTACT "Lumeri Controls <support@lumeri-controls.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "design application for architectural lighting-control installations")
set(CPACK_PACKAGE_DESCRIPTION "Kivorra designs the lighting control of a site: its fixtures and their patch to \
DMX, Art-Net, sACN, KiNET and DALI outputs, groups, spaces, scenes, timelines, schedules, triggers, touch \
panels and IO modules, tries the project out on the desktop and loads it into the network lighting controllers.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://www.lumeri-controls.com")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "qt6-qpa-plugins, libqt6sql6-sqlite, libqt6svg6, qml6-module-qtquick, qml6-module-qtqml, qml6-module-qtqml-workerscript")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
