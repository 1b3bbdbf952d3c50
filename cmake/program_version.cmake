# The program's version as it says it (SoftwareVersion::program(), the one
# place it is written), for the records installed beside it: the Debian
# package, the AppStream release and the manual page.
file(STRINGS "${PROJECT_SOURCE_DIR}/src/pellin_core/software_version.h" kivorra_version_line
  REGEX "program\\(\\) { return SoftwareVersion\\([0-9]+, [0-9]+, [0-9]+\\); }")
if(NOT kivorra_version_line MATCHES "SoftwareVersion\\(([0-9]+), ([0-9]+), ([0-9]+)\\)")
  message(FATAL_ERROR "The program's version was not found in src/pellin_core/software_version.h")
endif()
set(KIVORRA_PROGRAM_VERSION "${CMAKE_MATCH_1}.${CMAKE_MATCH_2}.${CMAKE_MATCH_3}")
