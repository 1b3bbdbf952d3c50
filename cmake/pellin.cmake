# Common standard and Qt headers, precompiled: most of a source file's compile
# time is spent parsing them. One header is compiled for all libraries and one
# (with GoogleTest added) for all test executables; every other target reuses
# it. Each precompiled header is 130-150 MB, so compiling one per target cost
# about 17 CPU-seconds each and built a copy per target. Reuse needs equal
# compile flags: every library depends on pellin_core and every test links
# test_support, which carries the same usage requirements. A target whose flags
# differ gets a -Winvalid-pch warning and parses the header text instead.
# Measured with lld linking (top CMakeLists.txt), clean sanitized build of the
# archive test executable and its libraries: 12.0 -> 7.1 CPU-minutes (user+sys;
# sys 4.2 -> 2.7), so a full test run fits in about 15 minutes on 2 cores.
option(PELLIN_PCH "Precompile the common headers" ON)
function(pellin_use_pch target kind header)
  if(NOT PELLIN_PCH)
    return()
  endif()
  get_property(donor GLOBAL PROPERTY PELLIN_PCH_DONOR_${kind})
  if(donor)
    target_precompile_headers(${target} REUSE_FROM ${donor})
  else()
    target_precompile_headers(${target} PRIVATE "${header}")
    set_property(GLOBAL PROPERTY PELLIN_PCH_DONOR_${kind} ${target})
  endif()
endfunction()

# pellin_add_library(NAME DIRS dir... [DEPS target...])
# A static library made of every source below the given folders. New files are
# picked up on the next build without editing this list.
function(pellin_add_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp"
      "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h")
    list(APPEND sources ${found})
  endforeach()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  pellin_use_pch(${name} library "${PROJECT_SOURCE_DIR}/cmake/pch.h")
endfunction()

# pellin_add_test(NAME DIRS dir... DEPS target...)
# One test executable from every source below the given folders, run as one CTest test.
function(pellin_add_test name)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp"
      "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h")
    list(APPEND sources ${found})
  endforeach()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE test_support ${ARG_DEPS} GTest::gtest GTest::gmock)
  pellin_use_pch(${name} test "${PROJECT_SOURCE_DIR}/cmake/pch_tests.h")
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TZ=UTC;LC_ALL=C.UTF-8"
    TIMEOUT 900)
endfunction()
