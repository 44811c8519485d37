# Registers the tests of one GoogleTest program with CTest; run by the build
# after the program links (see orvel_test). The program lists its tests with
# their source files (--orvel_list_tests); each file becomes one test that
# runs the file's tests in one process, and each test is also registered
# under its own name with the label "single".
#
# Input: PROGRAM, RUNNER (a command put before the program, or empty),
# SCALED (a regex of "Suite.Name" for the tests run again at a device-pixel
# ratio of 2, or empty), OUTPUT (the CTest file to write). The tests' working
# folder is the one this script runs in; their environment is the list held by
# orvel_test_environment where OUTPUT is included.

cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND "${PROGRAM}" --orvel_list_tests
                OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result
                TIMEOUT 300)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --orvel_list_tests failed (${result}):\n${errors}")
endif()

# Bracket arguments keep names and filters as they are.
function(orvel_quote text out)
  set(${out} "[==[${text}]==]" PARENT_SCOPE)
endfunction()

string(REPLACE "\n" ";" lines "${listing}")
set(files "")
set(suites "")
foreach(line IN LISTS lines)
  if(line STREQUAL "")
    continue()
  endif()
  string(REPLACE "\t" ";" parts "${line}")
  list(GET parts 0 file)
  list(GET parts 1 suite)
  list(GET parts 2 test)
  string(REGEX REPLACE "\\.[^./]*$" "" file "${file}")
  if(NOT DEFINED "tests_${file}")
    list(APPEND files "${file}")
    set("tests_${file}" "")
  endif()
  list(APPEND "tests_${file}" "${suite}.${test}")
  if(NOT DEFINED "files_${suite}")
    list(APPEND suites "${suite}")
    set("files_${suite}" "")
  endif()
  list(APPEND "files_${suite}" "${file}")
  list(REMOVE_DUPLICATES "files_${suite}")
endforeach()

set(text "")
set(properties "SKIP_RETURN_CODE 77 ENVIRONMENT \"\${orvel_test_environment}\"")
set(scaledProperties "SKIP_RETURN_CODE 77 ENVIRONMENT \"\${orvel_test_environment};QT_SCALE_FACTOR=2\"")

# add(<name> <filter> <label> <properties>)
macro(orvel_add name filter label props)
  orvel_quote("${name}" quotedName)
  orvel_quote("--gtest_filter=${filter}" quotedFilter)
  string(APPEND text "add_test(${quotedName} ${RUNNER} [==[${PROGRAM}]==] ${quotedFilter})\n"
                     "set_tests_properties(${quotedName} PROPERTIES LABELS ${label} ${props})\n")
endmacro()

foreach(file IN LISTS files)
  # A suite whose tests all lie in this file is named by a wildcard.
  set(filter "")
  set(wholeSuites "")
  set(scaled "")
  foreach(test IN LISTS "tests_${file}")
    string(REGEX REPLACE "\\.[^.]*$" "" suite "${test}")
    if("${files_${suite}}" STREQUAL "${file}")
      if(NOT suite IN_LIST wholeSuites)
        list(APPEND wholeSuites "${suite}")
        list(APPEND filter "${suite}.*")
      endif()
    else()
      list(APPEND filter "${test}")
    endif()
    orvel_add("${test}" "${test}" single "${properties}")
    if(SCALED AND test MATCHES "${SCALED}")
      list(APPEND scaled "${test}")
      orvel_add("scale2.${test}" "${test}" single "${scaledProperties}")
    endif()
  endforeach()
  string(REPLACE ";" ":" filter "${filter}")
  # CTest starts the costliest tests first; until it has timed a run, a
  # file's cost is its number of tests, four times that for window tests.
  list(LENGTH "tests_${file}" cost)
  if(RUNNER)
    math(EXPR cost "${cost} * 4")
  endif()
  orvel_add("${file}" "${filter}" file "${properties} COST ${cost}")
  if(scaled)
    string(REPLACE ";" ":" scaled "${scaled}")
    orvel_add("scale2.${file}" "${scaled}" file "${scaledProperties} COST ${cost}")
  endif()
endforeach()

file(WRITE "${OUTPUT}" "${text}")
