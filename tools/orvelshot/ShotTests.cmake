# Runs orvelshot on the scenes of data/ and checks its exit code, its stderr
# and the PNG it writes.

set(ORVELSHOT_DATA "${CMAKE_CURRENT_LIST_DIR}/data")

function(orvelshot_case name)
  orvel_tool_case(orvelshot ${name} DATA "${ORVELSHOT_DATA}" ${ARGN})
endfunction()

orvelshot_case(usage_without_arguments EXIT 2 STDERR "usage: orvelshot IN OUT.png [WxH]")
orvelshot_case(usage_with_too_many EXIT 2 STDERR "usage: orvelshot"
               ARGS %DATA%/empty.wrl %WORK%/out.png 8x8 more)
orvelshot_case(default_size EXIT 0 EXPECT_FILE %WORK%/out.png PNG_SIZE 640x480
               ARGS %DATA%/redbox.wrl %WORK%/out.png)
orvelshot_case(given_size EXIT 0 EXPECT_FILE %WORK%/out.png PNG_SIZE 2x3
               ARGS %DATA%/redbox.wrl %WORK%/out.png 2x3)
foreach(size IN ITEMS big 0x5 5x 12x-3 x4 1.5x2)
  orvelshot_case(unknown_size_${size} EXIT 2 STDERR "orvelshot: unknown size ${size}; give WxH"
                 EXPECT_NO_FILE %WORK%/out.png
                 ARGS %DATA%/empty.wrl %WORK%/out.png ${size})
endforeach()
orvelshot_case(size_above_the_maximum EXIT 1 STDERR "orvelshot: 100000x16: larger than the off-screen maximum of "
               EXPECT_NO_FILE %WORK%/out.png
               ARGS %DATA%/empty.wrl %WORK%/out.png 100000x16)
orvelshot_case(missing_input EXIT 1 STDERR "orvelshot: %WORK%/absent.wrl: cannot read: No such file"
               EXPECT_NO_FILE %WORK%/out.png
               ARGS %WORK%/absent.wrl %WORK%/out.png)
orvelshot_case(input_a_folder EXIT 1 STDERR "orvelshot: %WORK%: cannot read: not a regular file"
               ARGS %WORK% %WORK%/out.png)
# The reader's own message comes first, then the tool's line.
orvelshot_case(unreadable_input EXIT 1
               STDERR "%DATA%/notvrml.wrl: Error: %DATA%/notvrml.wrl is not a VRML or X3D file.\norvelshot: %DATA%/notvrml.wrl: cannot read: not a valid scene file (messages above)"
               EXPECT_NO_FILE %WORK%/out.png
               ARGS %DATA%/notvrml.wrl %WORK%/out.png)
orvelshot_case(unwritable_output EXIT 1
               STDERR "orvelshot: %WORK%/no/folder/out.png: cannot write: the folder %WORK%/no/folder does not exist"
               EXPECT_NO_FILE %WORK%/no
               ARGS %DATA%/empty.wrl %WORK%/no/folder/out.png 8x8)
# An EGL without a driver to load: no display, so no context.
orvelshot_case(no_opengl_context EXIT 1 STDERR "orvelshot: %DATA%/empty.wrl: no OpenGL context: "
               EXPECT_NO_FILE %WORK%/out.png
               ENV "__EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent/egl_vendor.json"
               ARGS %DATA%/empty.wrl %WORK%/out.png 8x8)

# Every scene file of the shared corpus, in parts that each stay well inside
# the test time-out; labelled "corpus" so that a quick run can leave it out
# (ctest -LE corpus). Skipped when the corpus is absent. A file's time-out
# only catches hangs: the sanitized build draws the largest corpus scene
# (2,500 LODs) in about 20 s alone, several times that on a loaded machine.
# The sanitized build, where each file costs seconds, draws every fourth file
# of the sorted list; the release build draws them all.
if(ORVEL_SANITIZE)
  set(ORVELSHOT_SWEEP_PARTS 8)
  set(ORVELSHOT_SWEEP_SAMPLE 4)
else()
  set(ORVELSHOT_SWEEP_PARTS 16)
  set(ORVELSHOT_SWEEP_SAMPLE 1)
endif()
math(EXPR last_part "${ORVELSHOT_SWEEP_PARTS} - 1")
foreach(part RANGE ${last_part})
  add_test(NAME orvelshot.corpus_sweep_${part}
    COMMAND ${CMAKE_COMMAND}
      "-DPROGRAM=$<TARGET_FILE:orvelshot>"
      "-DCORPUS=${ORVEL_CORPUS_DIR}"
      "-DWORK=${CMAKE_CURRENT_BINARY_DIR}/orvelshot-sweep/${part}"
      "-DCHUNK=${part}"
      "-DCHUNKS=${ORVELSHOT_SWEEP_PARTS}"
      "-DSAMPLE=${ORVELSHOT_SWEEP_SAMPLE}"
      "-DTIMEOUT=240"
      -P "${CMAKE_CURRENT_LIST_DIR}/RunShotSweep.cmake")
  # A 64x64 picture gains nothing from the software rasterizer's threads, and
  # parts running side by side would each start one per core.
  # The longest tests of a run: started first.
  set_tests_properties(orvelshot.corpus_sweep_${part} PROPERTIES
    ENVIRONMENT "${ORVEL_TEST_ENV};LP_NUM_THREADS=0" LABELS corpus TIMEOUT 1200 COST 1000)
endforeach()

# Textured scenes; their pixels are checked by tests/view3d/TextureSnapshotTest.cpp.
foreach(scene IN ITEMS pixeltexture multitexture)
  orvelshot_case(texture_${scene} EXIT 0 EXPECT_FILE %WORK%/out.png PNG_SIZE 64x48
                 ARGS %DATA%/${scene}.wrl %WORK%/out.png 64x48)
endforeach()
# An image that cannot be found leaves its shape untextured and is no failure.
set(missing_texture "${ORVEL_CORPUS_DIR}/xj3d-parsetest/parsetest/Appearance/missing-texture.wrl")
if(EXISTS "${missing_texture}")
  orvelshot_case(corpus_missing_texture EXIT 0 EXPECT_FILE %WORK%/out.png PNG_SIZE 160x120
                 ARGS "${missing_texture}" %WORK%/out.png 160x120)
endif()
# A name given on the command line is a path: "%41" in it is no "A".
set(percent_scene "${ORVEL_REPRO_DIR}/percent%41-in-name.x3dv")
if(EXISTS "${percent_scene}")
  orvelshot_case(percent_in_the_input_name EXIT 0 EXPECT_FILE %WORK%/out.png PNG_SIZE 16x12
                 ARGS "${percent_scene}" %WORK%/out.png 16x12)
endif()
