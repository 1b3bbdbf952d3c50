# What makes the installed program one of the desktop's: its entry in the
# applications menu, its icon in the hicolor theme, the type of its project
# files, its AppStream record and its manual page. Included by app/.

set(kivorra_desktop_id com.lumeri_controls.Kivorra)
set(kivorra_desktop_sources "${PROJECT_SOURCE_DIR}/resources/desktop")

install(FILES "${kivorra_desktop_sources}/${kivorra_desktop_id}.desktop" DESTINATION share/applications)
install(FILES "${kivorra_desktop_sources}/${kivorra_desktop_id}.xml" DESTINATION share/mime/packages)
install(FILES "${kivorra_desktop_sources}/icons/kivorra.svg"
  DESTINATION share/icons/hicolor/scalable/apps RENAME ${kivorra_desktop_id}.svg)
foreach(size 16 22 24 32 48 64 128 256)
  install(FILES "${kivorra_desktop_sources}/icons/kivorra-${size}.png"
    DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME ${kivorra_desktop_id}.png)
endforeach()

# The release the AppStream record names is the program's version, dated as
# the build is (SOURCE_DATE_EPOCH when set, which CMake's timestamp honours).
string(TIMESTAMP KIVORRA_RELEASE_DATE "%Y-%m-%d" UTC)
configure_file("${kivorra_desktop_sources}/${kivorra_desktop_id}.metainfo.xml"
  "${CMAKE_CURRENT_BINARY_DIR}/${kivorra_desktop_id}.metainfo.xml" @ONLY)
install(FILES "${CMAKE_CURRENT_BINARY_DIR}/${kivorra_desktop_id}.metainfo.xml" DESTINATION share/metainfo)

# The manual page names the program's version.
configure_file("${PROJECT_SOURCE_DIR}/resources/man/kivorra.1" "${CMAKE_CURRENT_BINARY_DIR}/kivorra.1" @ONLY)
install(FILES "${CMAKE_CURRENT_BINARY_DIR}/kivorra.1" DESTINATION share/man/man1)

# Straight into a prefix (no DESTDIR, no package being made) the desktop's
# caches learn of the new type, entry and icons at once; a package leaves
# that to the package manager's triggers.
install(CODE [[
  if("$ENV{DESTDIR}" STREQUAL "" AND NOT CMAKE_INSTALL_PREFIX MATCHES "/_CPack_Packages/")
    set(share "${CMAKE_INSTALL_PREFIX}/share")
    find_program(update_mime update-mime-database)
    find_program(update_desktop update-desktop-database)
    find_program(update_icons gtk-update-icon-cache)
    if(update_mime)
      execute_process(COMMAND "${update_mime}" "${share}/mime")
    endif()
    if(update_desktop)
      execute_process(COMMAND "${update_desktop}" -q "${share}/applications")
    endif()
    if(update_icons AND EXISTS "${share}/icons/hicolor/index.theme")
      execute_process(COMMAND "${update_icons}" -q -t "${share}/icons/hicolor")
    endif()
  endif()
]])
