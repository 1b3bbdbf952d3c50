# The build's date and time in the compiler's forms ("May  5 2026": English
# month, day padded with a blank; "14:07:09"): now, or the moment
# SOURCE_DATE_EPOCH names when it is set, then in UTC so that every machine
# building the same source writes the same texts.
function(kivorra_build_timestamp date_var time_var)
  if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(zone UTC)
  else()
    set(zone)
  endif()
  string(TIMESTAMP month "%b" ${zone})
  string(TIMESTAMP day "%d" ${zone})
  string(TIMESTAMP year "%Y" ${zone})
  string(TIMESTAMP clock "%H:%M:%S" ${zone})
  string(REGEX REPLACE "^0" " " day "${day}")
  set(${date_var} "${month} ${day} ${year}" PARENT_SCOPE)
  set(${time_var} "${clock}" PARENT_SCOPE)
endfunction()

# Run as a script by the test of this file: the texts must equal EXPECTED_DATE
# and EXPECTED_TIME.
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  kivorra_build_timestamp(date time)
  if(NOT date STREQUAL EXPECTED_DATE OR NOT time STREQUAL EXPECTED_TIME)
    message(FATAL_ERROR "build date \"${date}\" and time \"${time}\", expected \"${EXPECTED_DATE}\" and \"${EXPECTED_TIME}\"")
  endif()
endif()
