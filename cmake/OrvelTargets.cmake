# Helpers that make the project's targets from its subsystem folders.

# orvel_library(<name> FOLDERS <dir>... [EXCLUDE <file>...] [LINKS <lib>...])
# A static library of every .cpp directly inside the folders (a folder's
# subfolders belong to other targets), compiled in batches (see
# orvel_unity_sources); the folders' headers are listed too, for Qt's moc.
# With no sources yet it is an empty interface library, so the layering
# already holds.
function(orvel_library name)
  cmake_parse_arguments(ARG "" "" "FOLDERS;EXCLUDE;LINKS" ${ARGN})
  set(sources "")
  foreach(dir IN LISTS ARG_FOLDERS)
    file(GLOB found CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${dir}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  foreach(ex IN LISTS ARG_EXCLUDE)
    list(REMOVE_ITEM sources "${PROJECT_SOURCE_DIR}/${ex}")
  endforeach()
  if(sources)
    orvel_unity_sources(batches "${CMAKE_CURRENT_BINARY_DIR}/${name}_batches" ${ORVEL_BATCH} ${sources})
    set(headers "")
    foreach(dir IN LISTS ARG_FOLDERS)
      file(GLOB found CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${dir}/*.h")
      list(APPEND headers ${found})
    endforeach()
    add_library(${name} STATIC ${batches} ${headers})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${name} PUBLIC ${ARG_LINKS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${name} INTERFACE ${ARG_LINKS})
  endif()
  set_property(GLOBAL APPEND PROPERTY ORVEL_TARGET_FOLDERS_${name} ${ARG_FOLDERS})
  set_property(GLOBAL APPEND PROPERTY ORVEL_FOLDERS ${ARG_FOLDERS})
endfunction()

# Fails the configure step when a target below the GUI layer links Qt or one
# of its folders includes a Qt header.
function(orvel_check_no_qt)
  foreach(target IN ITEMS ${ARGN})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(links ${target} INTERFACE_LINK_LIBRARIES)
    else()
      get_target_property(links ${target} LINK_LIBRARIES)
    endif()
    foreach(lib IN LISTS links)
      if(lib MATCHES "^Qt[0-9]*::" OR lib MATCHES "(^|/)libQt")
        message(FATAL_ERROR "${target} must not link Qt (links ${lib})")
      endif()
    endforeach()
    get_property(folders GLOBAL PROPERTY ORVEL_TARGET_FOLDERS_${target})
    foreach(dir IN LISTS folders)
      file(GLOB files "${PROJECT_SOURCE_DIR}/${dir}/*.h" "${PROJECT_SOURCE_DIR}/${dir}/*.cpp")
      foreach(f IN LISTS files)
        file(STRINGS "${f}" hits REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](Q[A-Za-z]+|Qt[A-Za-z]*/)")
        if(hits)
          message(FATAL_ERROR "${f} belongs to ${target}, which must not include Qt: ${hits}")
        endif()
      endforeach()
    endforeach()
  endforeach()
endfunction()

# The project folder that holds a header included as "<path>": the longest
# known folder its path starts with ("view3d/window/X.h" is in view3d/window,
# "view3d/X.h" in view3d); "" for a header of no project folder.
function(orvel_header_folder path out)
  get_property(known GLOBAL PROPERTY ORVEL_FOLDERS)
  set(found "")
  foreach(dir IN LISTS known)
    string(LENGTH "${dir}" length)
    string(LENGTH "${found}" foundLength)
    string(FIND "${path}" "${dir}/" at)
    if(at EQUAL 0 AND length GREATER foundLength)
      set(found "${dir}")
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# orvel_quoted_includes(<file> <out>)
# The headers a file includes by "path", in order.
function(orvel_quoted_includes file out)
  file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
  set(headers "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*$" "\\1" header "${line}")
    list(APPEND headers "${header}")
  endforeach()
  set(${out} "${headers}" PARENT_SCOPE)
endfunction()

# orvel_check_layering(<target> [USES <target>...])
# Fails the configure step when a file of the target includes a header from a
# folder of a target it may not use: the layers below may be used, never a
# layer above or beside. Every target has the project root as its include
# folder, so the compiler alone would let any header through.
function(orvel_check_layering target)
  cmake_parse_arguments(ARG "" "" "USES" ${ARGN})
  get_property(allowed GLOBAL PROPERTY ORVEL_TARGET_FOLDERS_${target})
  set(own "${allowed}")
  foreach(used IN LISTS ARG_USES)
    get_property(folders GLOBAL PROPERTY ORVEL_TARGET_FOLDERS_${used})
    list(APPEND allowed ${folders})
  endforeach()
  foreach(dir IN LISTS own)
    file(GLOB files "${PROJECT_SOURCE_DIR}/${dir}/*.h" "${PROJECT_SOURCE_DIR}/${dir}/*.cpp")
    foreach(f IN LISTS files)
      orvel_quoted_includes("${f}" headers)
      foreach(header IN LISTS headers)
        orvel_header_folder("${header}" folder)
        if(folder AND NOT folder IN_LIST allowed)
          message(FATAL_ERROR "${f} belongs to ${target}, which may not use ${folder}/: #include \"${header}\"")
        endif()
      endforeach()
    endforeach()
  endforeach()
endfunction()

# orvel_forbid_folder_includes(<folder> AVOIDS <folder>... [EXCEPT <file>...])
# Fails the configure step when a file of the folder, or of a folder below it,
# includes a header from one of the avoided folders or from below one, except
# the files listed (paths from the project root). It holds between folders of
# one target too, where orvel_check_layering lets every include through.
function(orvel_forbid_folder_includes folder)
  cmake_parse_arguments(ARG "" "" "AVOIDS;EXCEPT" ${ARGN})
  file(GLOB_RECURSE files "${PROJECT_SOURCE_DIR}/${folder}/*.h" "${PROJECT_SOURCE_DIR}/${folder}/*.cpp")
  foreach(f IN LISTS files)
    file(RELATIVE_PATH relative "${PROJECT_SOURCE_DIR}" "${f}")
    if(relative IN_LIST ARG_EXCEPT)
      continue()
    endif()
    orvel_quoted_includes("${f}" headers)
    foreach(header IN LISTS headers)
      foreach(avoided IN LISTS ARG_AVOIDS)
        string(FIND "${header}" "${avoided}/" at)
        if(at EQUAL 0)
          message(FATAL_ERROR "${f} is in ${folder}/, which may not include from ${avoided}/: #include \"${header}\"")
        endif()
      endforeach()
    endforeach()
  endforeach()
endfunction()

# orvel_check_links(HEADER <name> LIBRARY <imported target> TARGETS <target>...)
# Fails the configure step when a file of one of the targets includes the
# third-party header while the target does not link the library itself.
function(orvel_check_links)
  cmake_parse_arguments(ARG "" "HEADER;LIBRARY" "TARGETS" ${ARGN})
  foreach(target IN LISTS ARG_TARGETS)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
      continue()
    endif()
    get_target_property(links ${target} LINK_LIBRARIES)
    get_property(folders GLOBAL PROPERTY ORVEL_TARGET_FOLDERS_${target})
    foreach(dir IN LISTS folders)
      file(GLOB files "${PROJECT_SOURCE_DIR}/${dir}/*.h" "${PROJECT_SOURCE_DIR}/${dir}/*.cpp")
      foreach(f IN LISTS files)
        file(STRINGS "${f}" hits REGEX "^[ \t]*#[ \t]*include[ \t]*<${ARG_HEADER}>")
        if(hits AND NOT ARG_LIBRARY IN_LIST links)
          message(FATAL_ERROR "${f} includes <${ARG_HEADER}>, but ${target} does not link ${ARG_LIBRARY}")
        endif()
      endforeach()
    endforeach()
  endforeach()
endfunction()

# orvel_file_scope_names(<names var> <directives var> <source>)
# What a source file brings to file scope, as far as lines starting in its
# first column show it: the names it declares (functions, types, constants,
# aliases) and its using-directives ("qwk;vrml"). Two test files that both
# declare one of these names in their unnamed namespaces cannot share a batch,
# and a using-directive would make another file's names ambiguous, so only
# files with the same directives share one. The test headers a file includes
# (project headers, by path) are also returned, in orvel_included_headers.
function(orvel_file_scope_names namesOut directivesOut source)
  set(word "[A-Za-z_][A-Za-z0-9_]*")
  file(STRINGS "${source}" lines REGEX
       "^(${word}[^;(]* [*&]*${word} *\\(|(struct|class|enum|union) |(static |inline )?const|using ${word} =|using namespace |#include \"|#define )")
  set(names "")
  set(macros FALSE)
  set(directives "")
  set(headers "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^#define ")
      set(macros TRUE)
    elseif(line MATCHES "^#include \"([^\"]+/[^\"]+)\"")
      list(APPEND headers "${PROJECT_SOURCE_DIR}/${CMAKE_MATCH_1}")
    elseif(line MATCHES "^#include \"([^\"/]+)\"")
      get_filename_component(folder "${source}" DIRECTORY)
      list(APPEND headers "${folder}/${CMAKE_MATCH_1}")
    elseif(line MATCHES "^using namespace ([A-Za-z0-9_:]+);")
      list(APPEND directives "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^(struct|class|enum class|enum|union) (${word})")
      list(APPEND names "${CMAKE_MATCH_2}")
    elseif(line MATCHES "^using (${word}) =")
      list(APPEND names "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^[^=(]* [*&]*(${word}) *(\\[[^]]*\\])? *(=|{)")
      list(APPEND names "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^[^=(]* [*&]*(${word}) *\\(")
      list(APPEND names "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES names)
  list(SORT directives)
  list(REMOVE_DUPLICATES directives)
  set(${namesOut} "${names}" PARENT_SCOPE)
  set(${directivesOut} "${directives}" PARENT_SCOPE)
  set(orvel_included_headers "${headers}" PARENT_SCOPE)
  set(orvel_defines_macros ${macros} PARENT_SCOPE)
endfunction()

# orvel_header_scope_names(<names var> <source>)
# The file-scope names of the project headers a source includes, directly or
# through other project headers. Each header is read once per configure.
function(orvel_header_scope_names out source)
  orvel_file_scope_names(ignored ignoredDirectives "${source}")
  set(pending "${orvel_included_headers}")
  set(seen "")
  set(names "")
  while(pending)
    list(POP_FRONT pending header)
    if(header IN_LIST seen)
      continue()
    endif()
    list(APPEND seen "${header}")
    get_property(known GLOBAL PROPERTY "ORVEL_HEADER_READ_${header}" SET)
    if(NOT known)
      set(found "")
      set(included "")
      if(EXISTS "${header}")
        orvel_file_scope_names(found ignoredDirectives "${header}")
        set(included "${orvel_included_headers}")
      endif()
      set_property(GLOBAL PROPERTY "ORVEL_HEADER_READ_${header}" TRUE)
      set_property(GLOBAL PROPERTY "ORVEL_HEADER_NAMES_${header}" "${found}")
      set_property(GLOBAL PROPERTY "ORVEL_HEADER_INCLUDES_${header}" "${included}")
    endif()
    get_property(found GLOBAL PROPERTY "ORVEL_HEADER_NAMES_${header}")
    get_property(included GLOBAL PROPERTY "ORVEL_HEADER_INCLUDES_${header}")
    list(APPEND names ${found})
    list(APPEND pending ${included})
  endwhile()
  list(REMOVE_DUPLICATES names)
  set(${out} "${names}" PARENT_SCOPE)
endfunction()

# orvel_unity_sources(<out var> <batch folder> <batch size> <source>...)
# Groups the sources into batch files of up to <batch size> sources each, so
# that the headers they share (the standard library, GoogleTest, Qt) are
# compiled once per batch. A source that defines a macro, or that is listed in
# the global property ORVEL_UNBATCHED (it has compile options of its own), is
# compiled alone, as is every source with a batch size of 1.
# Each source goes to the first batch with its using-directives where none of
# its file-scope names is taken, by another source or by a test header another
# source includes, and none of its own headers' names is another source's.
# (A type in an unnamed namespace then sits in an included file of its batch,
# which GCC would warn about as if it were a header shared between files: see
# -Wno-subobject-linkage in CMakeLists.txt.) A batch includes its sources by their path below the project root (an
# include folder of every target), never by an absolute path: the batches of
# two checkouts are the same bytes, and the compiler cache serves both.
function(orvel_unity_sources out folder size)
  if(size LESS_EQUAL 1)
    set(${out} "${ARGN}" PARENT_SCOPE)
    return()
  endif()
  get_property(unbatched GLOBAL PROPERTY ORVEL_UNBATCHED)
  set(alone "")
  set(open "")
  set(count 0)
  foreach(source IN LISTS ARGN)
    orvel_file_scope_names(names directives "${source}")
    if(orvel_defines_macros OR source IN_LIST unbatched)
      list(APPEND alone "${source}")
      continue()
    endif()
    orvel_header_scope_names(headerNames "${source}")
    set(chosen "")
    foreach(batch IN LISTS open)
      set(free FALSE)
      if("${directives_${batch}}" STREQUAL "${directives}")
        set(free TRUE)
      endif()
      foreach(name IN LISTS names)
        if(DEFINED "taken_${batch}_${name}" OR DEFINED "shared_${batch}_${name}")
          set(free FALSE)
          break()
        endif()
      endforeach()
      foreach(name IN LISTS headerNames)
        if(NOT free OR DEFINED "taken_${batch}_${name}")
          set(free FALSE)
          break()
        endif()
      endforeach()
      if(free)
        set(chosen ${batch})
        break()
      endif()
    endforeach()
    if(chosen STREQUAL "")
      set(chosen ${count})
      math(EXPR count "${count} + 1")
      list(APPEND open ${chosen})
      set(files_${chosen} "")
      set(directives_${chosen} "${directives}")
    endif()
    foreach(name IN LISTS names)
      set("taken_${chosen}_${name}" TRUE)
    endforeach()
    foreach(name IN LISTS headerNames)
      set("shared_${chosen}_${name}" TRUE)
    endforeach()
    list(APPEND files_${chosen} "${source}")
    list(LENGTH files_${chosen} length)
    if(length EQUAL size)
      list(REMOVE_ITEM open ${chosen})
    endif()
  endforeach()

  set(batches "${alone}")
  set(index 0)
  while(index LESS count)
    set(text "// Sources compiled together; written by the build.\n")
    foreach(source IN LISTS files_${index})
      file(RELATIVE_PATH relative "${PROJECT_SOURCE_DIR}" "${source}")
      string(APPEND text "#include \"${relative}\"\n")
    endforeach()
    set(batch "${folder}/batch${index}.cpp")
    # Rewritten only when its list changes, so a new configure compiles nothing.
    file(WRITE "${batch}.new" "${text}")
    file(COPY_FILE "${batch}.new" "${batch}" ONLY_IF_DIFFERENT)
    file(REMOVE "${batch}.new")
    list(APPEND batches "${batch}")
    math(EXPR index "${index} + 1")
  endwhile()
  set(${out} "${batches}" PARENT_SCOPE)
endfunction()

# orvel_test(<name> FOLDERS <dir>... LINKS <lib>... [MAIN <lib>]
#            [ONLY <regex>] [SKIP <regex>] [DISPLAY] [SCALED <regex>])
# One GoogleTest executable from every .cpp in tests/<dir>/ (only the files
# whose names match ONLY, none that match SKIP), compiled in batches; MAIN
# names the library holding main() (the plain test main by default).
# CTest runs the program once per source file, as a test named after the file
# ("formats/XmlReaderTest"), and also knows each test by its own name
# ("XmlReader.Basics", label "single", left out by the presets that run
# everything). DISPLAY runs each process on a virtual X display of its own
# (tests/common/run-on-display). The tests whose names match SCALED run once
# more at a device-pixel ratio of 2, as "scale2.<file>".
function(orvel_test name)
  cmake_parse_arguments(ARG "DISPLAY" "MAIN;ONLY;SKIP;SCALED" "FOLDERS;LINKS" ${ARGN})
  if(NOT ARG_MAIN)
    set(ARG_MAIN orvel_test_main)
  endif()
  set(sources "")
  foreach(dir IN LISTS ARG_FOLDERS)
    file(GLOB found CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tests/${dir}/*.cpp")
    if(ARG_ONLY)
      list(FILTER found INCLUDE REGEX "${ARG_ONLY}")
    endif()
    if(ARG_SKIP)
      list(FILTER found EXCLUDE REGEX "${ARG_SKIP}")
    endif()
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    return()
  endif()
  orvel_unity_sources(batches "${CMAKE_CURRENT_BINARY_DIR}/${name}_batches" ${ORVEL_BATCH} ${sources})
  add_executable(${name} ${batches})
  set_property(GLOBAL APPEND PROPERTY ORVEL_TEST_PROGRAMS ${name})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} GTest::gtest GTest::gmock ${ARG_MAIN} orvel_test_environment)
  # In the optimised build the program code under test keeps its full
  # optimisation; the tests' own code is compiled at -O1, which takes far less
  # time than -O3 on GoogleTest's macros.
  target_compile_options(${name} PRIVATE $<$<CONFIG:Release>:-O1>)

  set(listing "${CMAKE_CURRENT_BINARY_DIR}/${name}_ctest.cmake")
  set(runner "")
  if(ARG_DISPLAY)
    set(runner "${PROJECT_SOURCE_DIR}/tests/common/run-on-display")
  endif()
  add_custom_command(TARGET ${name} POST_BUILD
    BYPRODUCTS "${listing}"
    COMMAND "${CMAKE_COMMAND}"
            -D "PROGRAM=$<TARGET_FILE:${name}>"
            -D "RUNNER=${runner}"
            -D "SCALED=${ARG_SCALED}"
            -D "OUTPUT=${listing}"
            -P "${PROJECT_SOURCE_DIR}/cmake/OrvelTestFiles.cmake"
    VERBATIM)
  file(WRITE "${CMAKE_CURRENT_BINARY_DIR}/${name}_include.cmake"
    "set(orvel_test_environment [==[${ORVEL_TEST_ENV}]==])\n"
    "if(EXISTS \"${listing}\")\n"
    "  include(\"${listing}\")\n"
    "else()\n"
    "  add_test(${name}_NOT_BUILT ${name}_NOT_BUILT)\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${CMAKE_CURRENT_BINARY_DIR}/${name}_include.cmake")
endfunction()

# orvel_bench(<name> SOURCES <file>... LINKS <lib>...)
# A Google Benchmark program, run once by CTest as a short smoke run.
function(orvel_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  orvel_unity_sources(batches "${CMAKE_CURRENT_BINARY_DIR}/${name}_batches" ${ORVEL_BATCH} ${ARG_SOURCES})
  add_executable(${name} ${batches})
  target_link_libraries(${name} PRIVATE ${ARG_LINKS} benchmark::benchmark benchmark::benchmark_main)
  add_test(NAME ${name}.smoke COMMAND ${name} --benchmark_min_time=0.01)
  # Among the longest tests of a run: started early.
  set_tests_properties(${name}.smoke PROPERTIES LABELS bench ENVIRONMENT "${ORVEL_TEST_ENV}" COST 200)
endfunction()

# Fails the configure step when a subfolder of a project folder, or of its
# tests, holds sources that no target lists: the globs read one folder each,
# so such files would silently be neither compiled nor run.
function(orvel_check_every_folder_listed)
  get_property(known GLOBAL PROPERTY ORVEL_FOLDERS)
  foreach(dir IN LISTS known)
    foreach(root "${PROJECT_SOURCE_DIR}" "${PROJECT_SOURCE_DIR}/tests")
      file(GLOB children LIST_DIRECTORIES true "${root}/${dir}/*")
      foreach(child IN LISTS children)
        if(NOT IS_DIRECTORY "${child}")
          continue()
        endif()
        file(GLOB sources "${child}/*.cpp" "${child}/*.h")
        get_filename_component(name "${child}" NAME)
        if(sources AND NOT "${dir}/${name}" IN_LIST known)
          message(FATAL_ERROR "${child} holds sources that no target lists: add ${dir}/${name} to a target's FOLDERS")
        endif()
      endforeach()
    endforeach()
  endforeach()
endfunction()
