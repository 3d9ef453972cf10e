# Regenerates the game from its description into SCRATCH and fails unless the
# result is byte for byte the folder EXPECTED: same files, same contents.
# Arguments: GENERATOR, DESCRIPTION, EXPECTED, SCRATCH.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${SCRATCH}")
execute_process(COMMAND "${GENERATOR}" "${DESCRIPTION}" "${SCRATCH}"
  RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the generator failed (${result}): ${errors}")
endif()

file(GLOB_RECURSE expected RELATIVE "${EXPECTED}" LIST_DIRECTORIES false "${EXPECTED}/*")
file(GLOB_RECURSE generated RELATIVE "${SCRATCH}" LIST_DIRECTORIES false "${SCRATCH}/*")
# Hidden files (version-control settings) are no part of the game.
list(FILTER expected EXCLUDE REGEX "(^|/)\\.")
list(SORT expected)
list(SORT generated)
set(missing ${expected})
list(REMOVE_ITEM missing ${generated})
set(extra ${generated})
list(REMOVE_ITEM extra ${expected})
set(problems "")
if(missing)
  string(APPEND problems "\n  committed but no longer generated: ${missing}")
endif()
if(extra)
  string(APPEND problems "\n  generated but not committed: ${extra}")
endif()
foreach(name IN LISTS generated)
  if(name IN_LIST expected)
    execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${EXPECTED}/${name}" "${SCRATCH}/${name}"
      RESULT_VARIABLE different OUTPUT_QUIET ERROR_QUIET)
    if(different)
      string(APPEND problems "\n  differs: ${name}")
    endif()
  endif()
endforeach()
if(problems)
  message(FATAL_ERROR "${EXPECTED} does not match ${DESCRIPTION}:${problems}\n"
    "Regenerate it: storyloom-demo-generator ${DESCRIPTION} ${EXPECTED}")
endif()
file(REMOVE_RECURSE "${SCRATCH}")
