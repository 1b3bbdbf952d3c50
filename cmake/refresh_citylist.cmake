# Gives the committed city list the clocks of the build machine's zone
# database (scripts/make_citylist.py --refresh). Where the script cannot run
# (no Python 3, a script error) the committed list is built in as it is, and
# the build says so once.
#
# In: PYTHON (may be empty), SCRIPT, LIST, RULES, ZONEINFO, OUTPUT.
get_filename_component(output_dir "${OUTPUT}" DIRECTORY)
file(MAKE_DIRECTORY "${output_dir}")
set(result 1)
if(PYTHON)
  execute_process(
    COMMAND "${PYTHON}" "${SCRIPT}" --refresh "${LIST}" --rules "${RULES}" --zoneinfo "${ZONEINFO}" --output "${OUTPUT}"
    RESULT_VARIABLE result)
endif()
if(NOT result EQUAL 0)
  message("city list: scripts/make_citylist.py could not run (${result}); the committed list's clocks are built in")
  file(COPY_FILE "${LIST}" "${OUTPUT}")
endif()
