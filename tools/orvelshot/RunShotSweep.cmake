# One part of the corpus sweep: runs PROGRAM at 64x64 on every CHUNKS-th scene
# file of CORPUS, starting at CHUNK, each under a time-out; with SAMPLE above 1
# only every SAMPLE-th scene file takes part. Every file must
# give exit 0, or exit 1 with a line of stderr that names it; a crash, a hang,
# a usage error or a silent failure fails the case.
cmake_minimum_required(VERSION 3.25)

file(GLOB_RECURSE files LIST_DIRECTORIES false
     "${CORPUS}/*.wrl" "${CORPUS}/*.wrz" "${CORPUS}/*.x3dv" "${CORPUS}/*.x3dvz" "${CORPUS}/*.x3d"
     "${CORPUS}/*.x3dz")
list(SORT files)
list(LENGTH files count)
if(count EQUAL 0)
  # In CI the corpus is always there: a missing one is a broken set-up.
  if(NOT "$ENV{CI}" STREQUAL "" OR "$ENV{ORVEL_REQUIRE_ENV}" STREQUAL "1")
    message(FATAL_ERROR "no scene files in ${CORPUS}, in a run that requires them (CI or ORVEL_REQUIRE_ENV=1)")
  endif()
  message(STATUS "no scene files in ${CORPUS}")
  return()
endif()
if(SAMPLE GREATER 1)
  set(sampled "")
  math(EXPR last "${count} - 1")
  foreach(index RANGE 0 ${last} ${SAMPLE})
    list(GET files ${index} scene)
    list(APPEND sampled "${scene}")
  endforeach()
  set(files "${sampled}")
  list(LENGTH files count)
endif()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(problems "")
set(refused 0)
set(drawn 0)
math(EXPR last "${count} - 1")
foreach(index RANGE ${CHUNK} ${last} ${CHUNKS})
  list(GET files ${index} scene)
  execute_process(COMMAND "${PROGRAM}" "${scene}" "${WORK}/out.png" 64x64
                  RESULT_VARIABLE result ERROR_VARIABLE err OUTPUT_QUIET TIMEOUT ${TIMEOUT})
  if("${result}" STREQUAL "0")
    math(EXPR drawn "${drawn} + 1")
  elseif("${result}" STREQUAL "1" AND err MATCHES "orvelshot: [^\n]*${scene}")
    math(EXPR refused "${refused} + 1")
  else()
    string(APPEND problems "${scene}: exit ${result}\n${err}\n")
  endif()
endforeach()
message(STATUS "${drawn} drawn, ${refused} refused with a message")
if(NOT problems STREQUAL "")
  message(FATAL_ERROR "files that crashed, hung or failed silently:\n${problems}")
endif()
