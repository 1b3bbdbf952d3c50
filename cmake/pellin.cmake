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
  # Named in angle brackets, found through cmake/ on the include path: the
  # generated wrapper then holds no absolute path and is the same in every
  # clone, which keeps the compiles that use it cacheable across folders.
  target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}/cmake")
  get_property(donor GLOBAL PROPERTY PELLIN_PCH_DONOR_${kind})
  if(donor)
    target_precompile_headers(${target} REUSE_FROM ${donor})
  else()
    target_precompile_headers(${target} PRIVATE "<${header}>")
    set_property(GLOBAL PROPERTY PELLIN_PCH_DONOR_${kind} ${target})
  endif()
endfunction()

# Test code is compiled without the sanitizers' dynamic-type check as well: with
# the null and alignment checks (left out everywhere) 29 % of a test unit's
# compile, and what it would check there is our libraries' types, which the
# libraries' own code checks. Test executables and test_support share these
# options, or the test precompiled header could not be reused.
if(PELLIN_SANITIZE)
  set(PELLIN_TEST_SANITIZE_OPTIONS -fno-sanitize=vptr)
else()
  set(PELLIN_TEST_SANITIZE_OPTIONS)
endif()

# AUTOMOC runs moc through a wrapper that leaves out the compiler's own
# include folders (cmake/moc_wrapper.sh.in): the same output in a quarter of
# the time. Folders with a blank in their name are passed on as they are.
set(PELLIN_MOC_WRAPPER "")
if(CMAKE_HOST_UNIX AND TARGET Qt6::moc)
  get_target_property(PELLIN_MOC_EXECUTABLE Qt6::moc IMPORTED_LOCATION)
  if(NOT PELLIN_MOC_EXECUTABLE)
    get_target_property(PELLIN_MOC_EXECUTABLE Qt6::moc LOCATION)
  endif()
  set(PELLIN_MOC_SKIPPED_INCLUDES "")
  foreach(folder IN LISTS CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES)
    if(NOT folder MATCHES " ")
      string(APPEND PELLIN_MOC_SKIPPED_INCLUDES " ${folder}")
    endif()
  endforeach()
  if(PELLIN_MOC_EXECUTABLE)
    set(PELLIN_MOC_WRAPPER "${CMAKE_BINARY_DIR}/moc_wrapper.sh")
    configure_file("${CMAKE_CURRENT_LIST_DIR}/moc_wrapper.sh.in" "${PELLIN_MOC_WRAPPER}" @ONLY
      FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  endif()
endif()
function(pellin_fast_moc target)
  if(PELLIN_MOC_WRAPPER)
    set_property(TARGET ${target} PROPERTY AUTOMOC_EXECUTABLE "${PELLIN_MOC_WRAPPER}")
  endif()
  # The moc step runs again only when a file it read the last time changes,
  # so a new header with Q_OBJECT that the folders' glob finds would not be
  # run through moc until the step's stamp goes: when the target's files
  # differ from the list kept from the last configure, the stamp is removed.
  get_target_property(files ${target} SOURCES)
  string(REPLACE ";" "\n" listed "${files}\n")
  set(listing "${CMAKE_CURRENT_BINARY_DIR}/${target}_sources.txt")
  set(previous "")
  if(EXISTS "${listing}")
    file(READ "${listing}" previous)
  endif()
  if(NOT previous STREQUAL listed)
    file(WRITE "${listing}" "${listed}")
    file(REMOVE "${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp")
  endif()
endfunction()

# pellin_glob_sources(OUT dir...): every source and header below the folders
# (relative to the calling CMakeLists.txt), found again when files come or go.
function(pellin_glob_sources out)
  set(sources)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp"
      "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h")
    list(APPEND sources ${found})
  endforeach()
  set(${out} ${sources} PARENT_SCOPE)
endfunction()

# pellin_add_library(NAME DIRS dir... [EXCLUDE dir...] [DEPS target...] [UNITY])
# A static library made of every source below the given folders, except those
# below the excluded ones (a sub-folder that is a library of its own). New
# files are picked up on the next build without editing this list.
function(pellin_add_library name)
  cmake_parse_arguments(ARG "UNITY" "" "DIRS;DEPS;EXCLUDE" ${ARGN})
  pellin_glob_sources(sources ${ARG_DIRS})
  foreach(dir IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${dir}/")
  endforeach()
  add_library(${name} STATIC ${sources})
  # Every library, for the check that none calls a library it does not link.
  set_property(GLOBAL APPEND PROPERTY PELLIN_LIBRARIES ${name})
  pellin_fast_moc(${name})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  pellin_use_pch(${name} library pch.h)
  if(ARG_UNITY)
    pellin_unity(${name} BASE "${PROJECT_SOURCE_DIR}/src")
  endif()
endfunction()

# pellin_add_test(NAME DIRS dir... DEPS target... [THREADS gtest-filter]
#                 [THREAD_SOURCES file...] [UNITY])
# One test executable from every source below the given folders, run as one CTest
# test. THREADS names the tests that start threads (a GoogleTest filter); in the
# thread-sanitizer build (PELLIN_TSAN) only executables that have such tests are
# built (the target thread_tests, with the libraries they link) and run, with
# that filter and the label "threads". THREAD_SOURCES (paths below tests/) are
# the files that hold those tests and the helpers they use: the thread-sanitizer
# build compiles only these, since compiling every test file of the executable
# again for a few tests was a fifth of that build's time. SHARDS n runs the
# executable as n CTest tests, name_0 to name_<n-1>, each a GoogleTest shard:
# one process of a large executable ran past the time limit on a slow machine,
# and the shards run side by side on the machine's cores.
#
# Every test runs in PELLIN_TEST_ZONE unless it sets a zone of its own. Not
# UTC: there a test that reads wall times in the computer's zone where it
# meant a zone of its own passes, and fails only on a computer elsewhere. In
# this zone, far east of UTC, on another date than UTC for part of every day
# and with a half-hour daylight-saving change, it fails on every computer.
set(PELLIN_TEST_ZONE "Australia/Lord_Howe")
function(pellin_add_test name)
  cmake_parse_arguments(ARG "UNITY" "THREADS;SHARDS" "DIRS;DEPS;THREAD_SOURCES" ${ARGN})
  set(sources)
  if(PELLIN_TSAN AND ARG_THREADS AND ARG_THREAD_SOURCES)
    foreach(file IN LISTS ARG_THREAD_SOURCES)
      list(APPEND sources "${CMAKE_CURRENT_SOURCE_DIR}/${file}")
    endforeach()
  else()
    pellin_glob_sources(sources ${ARG_DIRS})
  endif()
  if(PELLIN_TSAN AND NOT ARG_THREADS)
    # Made only on request, never run, so that settings made on the target
    # elsewhere still apply.
    add_executable(${name} EXCLUDE_FROM_ALL ${sources})
  else()
    add_executable(${name} ${sources})
  endif()
  pellin_fast_moc(${name})
  target_link_libraries(${name} PRIVATE test_support ${ARG_DEPS} GTest::gtest GTest::gmock)
  target_compile_options(${name} PRIVATE ${PELLIN_TEST_SANITIZE_OPTIONS})
  pellin_use_pch(${name} test pch_tests.h)
  # The thread test files batch differently from the whole executable, so
  # names their batches never met can meet: the thread-sanitizer build
  # compiles them in batches too, so that such a clash shows at once.
  if(ARG_UNITY)
    pellin_unity(${name} BASE "${PROJECT_SOURCE_DIR}/tests")
  endif()
  if(PELLIN_TSAN AND NOT ARG_THREADS)
    return()
  elseif(PELLIN_TSAN)
    if(NOT TARGET thread_tests)
      add_custom_target(thread_tests)
    endif()
    add_dependencies(thread_tests ${name})
    set(tsan_environment "QT_QPA_PLATFORM=offscreen;TZ=${PELLIN_TEST_ZONE};LC_ALL=C.UTF-8;TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:suppressions=${PROJECT_SOURCE_DIR}/tests/support/tsan.supp")
    # A sharded executable's thread tests run in two shards: in one process
    # they kept one processor of a small machine busy while the other idled.
    if(NOT ARG_SHARDS OR ARG_SHARDS LESS 2)
      add_test(NAME ${name} COMMAND ${name} --gtest_brief=1 "--gtest_filter=${ARG_THREADS}")
      set_tests_properties(${name} PROPERTIES LABELS threads ENVIRONMENT "${tsan_environment}" TIMEOUT 900)
      return()
    endif()
    foreach(shard RANGE 1)
      add_test(NAME ${name}_${shard} COMMAND ${name} --gtest_brief=1 "--gtest_filter=${ARG_THREADS}")
      set_tests_properties(${name}_${shard} PROPERTIES LABELS threads
        ENVIRONMENT "${tsan_environment};GTEST_TOTAL_SHARDS=2;GTEST_SHARD_INDEX=${shard}" TIMEOUT 900)
    endforeach()
    return()
  endif()
  if(NOT ARG_SHARDS OR ARG_SHARDS LESS 2)
    add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
    set_tests_properties(${name} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TZ=${PELLIN_TEST_ZONE};LC_ALL=C.UTF-8"
      TIMEOUT 900)
    return()
  endif()
  math(EXPR last "${ARG_SHARDS} - 1")
  foreach(shard RANGE ${last})
    add_test(NAME ${name}_${shard} COMMAND ${name} --gtest_brief=1)
    set_tests_properties(${name}_${shard} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TZ=${PELLIN_TEST_ZONE};LC_ALL=C.UTF-8;GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${shard}"
      TIMEOUT 900)
  endforeach()
endfunction()

# pellin_unity(TARGET BASE dir [BATCH n])
# Compiles the target's sources in unity batches: each generated batch file
# includes up to n of them (default 16) from one folder, so the common headers,
# templates and inline functions are compiled once per batch instead of once
# per file. Batches of 16 cost a quarter less compile time in all than batches
# of 8 (the headers and templates they share are compiled half as often), at
# up to 2 GB of memory for the largest test batches (see the compile pool in
# the top CMakeLists.txt). The sources of a batch share one translation unit:
# their file-local names (anonymous namespaces, static functions and
# constants) must differ within each folder of the target. A source stays alone with the source
# property SKIP_UNITY_BUILD_INCLUSION, and so does one with compile definitions
# or options of its own (set before or after the target is made) or one that
# includes its own moc output. Batches hold sources of one folder only, so a
# new file moves the batch boundaries of its own folder alone.
# The batch files include each source by its path below BASE (an include
# folder of the target), not by an absolute path as CMake's own UNITY_BUILD
# does: a batch file is then the same in every clone, and ccache finds it by
# its direct hash in another folder too. PELLIN_UNITY=OFF compiles every source
# alone, for a build that shows which file a file-local name collides in.
option(PELLIN_UNITY "Compile the large targets in unity batches" ON)
function(pellin_unity target)
  if(PELLIN_UNITY)
    # At the end of the folder's CMakeLists.txt, so that source properties
    # set after the target was made count too.
    # (The arguments of a deferred call are read when it runs: spell them out.)
    set(args)
    foreach(arg IN LISTS ARGN)
      string(APPEND args " [[${arg}]]")
    endforeach()
    cmake_language(EVAL CODE "cmake_language(DEFER CALL pellin_unity_batches [[${target}]]${args})")
  endif()
endfunction()

function(pellin_unity_batches target)
  cmake_parse_arguments(ARG "" "BASE;BATCH" "" ${ARGN})
  if(NOT ARG_BATCH)
    set(ARG_BATCH 16)
  endif()
  get_target_property(all_sources ${target} SOURCES)
  list(FILTER all_sources INCLUDE REGEX "\\.cpp$")
  # A file another target of this folder adds by a relative path
  # (target_sources) is shared with it: marked header-only for a batch here,
  # it would be taken from that target too, so it compiles alone.
  set(shared)
  get_property(folder_targets DIRECTORY PROPERTY BUILDSYSTEM_TARGETS)
  foreach(other IN LISTS folder_targets)
    get_target_property(other_sources ${other} SOURCES)
    foreach(src IN LISTS other_sources)
      if(src MATCHES "\\.cpp$" AND NOT IS_ABSOLUTE "${src}")
        list(APPEND shared "${CMAKE_CURRENT_SOURCE_DIR}/${src}")
      endif()
    endforeach()
  endforeach()
  # Sorted by folder, then by name: each folder's sources in one run.
  set(keyed)
  foreach(src IN LISTS all_sources)
    # A file added by a relative path (target_sources) may be shared with
    # other targets; marking it header-only here would take it from them too.
    if(NOT IS_ABSOLUTE "${src}")
      continue()
    endif()
    get_filename_component(dir "${src}" DIRECTORY)
    list(APPEND keyed "${dir}|${src}")
  endforeach()
  list(SORT keyed)
  set(sources)
  foreach(key IN LISTS keyed)
    string(REGEX REPLACE "^[^|]*\\|" "" src "${key}")
    list(APPEND sources "${src}")
  endforeach()
  set(out_dir "${CMAKE_CURRENT_BINARY_DIR}/${target}_unity")
  # Batches are named after their folder and numbered within it, so a file
  # added to one folder leaves the other folders' batch files as they were.
  set(batches)
  set(text "")
  set(count 0)
  set(folder "")
  set(index 0)
  set(batch_file "")
  foreach(src IN LISTS sources)
    # A source with flags of its own stays alone: in a batch they would be lost.
    set(own_flags)
    foreach(property SKIP_UNITY_BUILD_INCLUSION COMPILE_DEFINITIONS COMPILE_OPTIONS COMPILE_FLAGS INCLUDE_DIRECTORIES)
      get_source_file_property(value "${src}" ${property})
      if(value)
        list(APPEND own_flags ${property})
      endif()
    endforeach()
    file(RELATIVE_PATH rel "${ARG_BASE}" "${src}")
    if(own_flags OR rel MATCHES "^\\.\\./" OR src IN_LIST shared)
      continue()
    endif()
    # A source that includes its own moc output stays alone: AUTOMOC looks for
    # that include in compiled sources only.
    file(STRINGS "${src}" moc_include REGEX "^#include [\"<][^\">]*\\.moc[\">]")
    if(moc_include)
      continue()
    endif()
    get_filename_component(dir "${rel}" DIRECTORY)
    if(count GREATER 0 AND (count GREATER_EQUAL ARG_BATCH OR NOT dir STREQUAL folder))
      file(GENERATE OUTPUT "${batch_file}" CONTENT "${text}")
      list(APPEND batches "${batch_file}")
      set(count 0)
      if(dir STREQUAL folder)
        math(EXPR index "${index} + 1")
      else()
        set(index 0)
      endif()
    endif()
    if(count EQUAL 0)
      string(REPLACE "/" "_" stem "${dir}")
      set(batch_file "${out_dir}/${stem}_${index}.cpp")
      set(text "// Unity batch of ${target}, generated by pellin_unity (cmake/pellin.cmake).\n")
    endif()
    set(folder "${dir}")
    string(APPEND text "#include \"${rel}\"\n")
    set_source_files_properties("${src}" PROPERTIES HEADER_FILE_ONLY ON)
    math(EXPR count "${count} + 1")
  endforeach()
  if(count GREATER 0)
    file(GENERATE OUTPUT "${batch_file}" CONTENT "${text}")
    list(APPEND batches "${batch_file}")
  endif()
  target_sources(${target} PRIVATE ${batches})
  # GCC warns of a class holding a type from an anonymous namespace only when
  # the class is defined in an included file, as every source of a batch is.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    set_source_files_properties(${batches} PROPERTIES SKIP_AUTOGEN ON
      COMPILE_OPTIONS -Wno-subobject-linkage)
  else()
    set_source_files_properties(${batches} PROPERTIES SKIP_AUTOGEN ON)
  endif()
endfunction()
