# Gives the committed city list the clocks of the build machine's zone
# database (scripts/make_citylist.py --refresh). It runs at every build and
# makes the list again only when the zone data's release, the year or one of
# its inputs changed: a package manager gives the zone files the release's own
# time stamps, older than an earlier output, so the files' times cannot tell.
# The output is replaced only when its text changes, so the resources are
# compiled again only then. Where the script cannot run (no Python 3, a script
# error) the committed list is built in as it is, and the build says so once.
#
# In: PYTHON (may be empty), SCRIPT, LIST, RULES, ZONEINFO, OUTPUT.
set(release "none")
if(EXISTS "${ZONEINFO}/tzdata.zi")
  file(STRINGS "${ZONEINFO}/tzdata.zi" release LIMIT_COUNT 1)
endif()
string(TIMESTAMP year "%Y" UTC)
file(SHA256 "${LIST}" list_hash)
file(SHA256 "${RULES}" rules_hash)
file(SHA256 "${SCRIPT}" script_hash)
file(SHA256 "${CMAKE_CURRENT_LIST_FILE}" self_hash)
set(key "${release} ${year} ${list_hash} ${rules_hash} ${script_hash} ${self_hash} ${PYTHON}")
if(EXISTS "${OUTPUT}" AND EXISTS "${OUTPUT}.key")
  file(READ "${OUTPUT}.key" previous)
  if(previous STREQUAL key)
    return()
  endif()
endif()

get_filename_component(output_dir "${OUTPUT}" DIRECTORY)
file(MAKE_DIRECTORY "${output_dir}")
set(result 1)
if(PYTHON)
  execute_process(
    COMMAND "${PYTHON}" "${SCRIPT}" --refresh "${LIST}" --rules "${RULES}" --zoneinfo "${ZONEINFO}" --year "${year}"
      --output "${OUTPUT}.made"
    RESULT_VARIABLE result)
endif()
if(NOT result EQUAL 0)
  message("city list: scripts/make_citylist.py could not run (${result}); the committed list's clocks are built in")
  file(COPY_FILE "${LIST}" "${OUTPUT}.made")
endif()
file(COPY_FILE "${OUTPUT}.made" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.made")
file(WRITE "${OUTPUT}.key" "${key}")
