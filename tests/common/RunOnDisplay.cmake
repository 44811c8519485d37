# Runs PROGRAM with ARGS on the X display in DISPLAY through Qt's xcb
# platform; prints "no X display" (which the test takes as a skip) without one.
cmake_minimum_required(VERSION 3.25)

if("$ENV{DISPLAY}" STREQUAL "")
  message("no X display: skipped (scripts/check runs the tests under xvfb-run)")
  return()
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=xcb "${PROGRAM}" ${ARGS}
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "exit ${result}")
endif()
