# Command-line cases of the tools: each runs a program on prepared inputs and
# checks its exit code, its stderr and its output (RunToolCase.cmake does one case).

set(ORVEL_TOOL_CASE_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/RunToolCase.cmake")

# orvel_tool_case(<program target> <name> DATA <folder> EXIT <code> [STDERR <text>]
#                 [EXPECT_FILE <path> [FILE_HOLDS <text>] [PNG_SIZE <WxH>]] [EXPECT_NO_FILE <path>]
#                 [ENV <var=value>...] ARGS <arg>...)
# Arguments name files by %DATA% (the prepared inputs) and %WORK% (a fresh folder).
function(orvel_tool_case program name)
  cmake_parse_arguments(ARG "" "DATA;EXIT;STDERR;EXPECT_FILE;FILE_HOLDS;PNG_SIZE;EXPECT_NO_FILE" "ARGS;ENV" ${ARGN})
  set(work "${CMAKE_CURRENT_BINARY_DIR}/${program}-cases/${name}")
  add_test(NAME ${program}.${name}
    COMMAND ${CMAKE_COMMAND}
      "-DPROGRAM=$<TARGET_FILE:${program}>"
      "-DWORK=${work}"
      "-DDATA=${ARG_DATA}"
      "-DEXPECT_EXIT=${ARG_EXIT}"
      "-DEXPECT_STDERR=${ARG_STDERR}"
      "-DEXPECT_FILE=${ARG_EXPECT_FILE}"
      "-DFILE_HOLDS=${ARG_FILE_HOLDS}"
      "-DPNG_SIZE=${ARG_PNG_SIZE}"
      "-DEXPECT_NO_FILE=${ARG_EXPECT_NO_FILE}"
      "-DARGS=${ARG_ARGS}"
      -P "${ORVEL_TOOL_CASE_SCRIPT}")
  set_tests_properties(${program}.${name} PROPERTIES ENVIRONMENT "${ORVEL_TEST_ENV};${ARG_ENV}")
endfunction()
