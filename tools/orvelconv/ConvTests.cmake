# Runs orvelconv on prepared inputs and checks its exit code and its stderr.

set(ORVELCONV_DATA "${CMAKE_CURRENT_LIST_DIR}/data")

# orvelconv_case(<name> EXIT <code> [STDERR <text>] [EXPECT_FILE <path> [FILE_HOLDS <text>]] ARGS <arg>...)
function(orvelconv_case name)
  orvel_tool_case(orvelconv ${name} DATA "${ORVELCONV_DATA}" ${ARGN})
endfunction()

# Arguments name files by %DATA% (the prepared inputs) and %WORK% (a fresh folder).
orvelconv_case(usage_without_arguments EXIT 2 STDERR "usage: orvelconv IN OUT")
orvelconv_case(missing_input EXIT 1 STDERR "orvelconv: %WORK%/absent.wrl: cannot read: No such file"
               ARGS %WORK%/absent.wrl %WORK%/out.x3dv)
orvelconv_case(input_a_folder EXIT 1 STDERR "orvelconv: %WORK%: cannot read: not a regular file"
               ARGS %WORK% %WORK%/out.x3dv)
orvelconv_case(unknown_input_extension EXIT 1 STDERR "orvelconv: %DATA%/notes.txt: cannot read: unknown extension"
               ARGS %DATA%/notes.txt %WORK%/out.x3dv)
orvelconv_case(unreadable_input EXIT 1 STDERR "orvelconv: %DATA%/broken.x3d: cannot read: not a valid scene file"
               ARGS %DATA%/broken.x3d %WORK%/out.x3dv)
orvelconv_case(unknown_output_extension EXIT 2 STDERR "%WORK%/out.txt: unknown output extension; give FORMAT"
               ARGS %DATA%/small.x3d %WORK%/out.txt)
orvelconv_case(unknown_format EXIT 2 STDERR "unknown FORMAT 31"
               ARGS %DATA%/small.x3d %WORK%/out.wrl 31)
orvelconv_case(failed_save EXIT 1
               STDERR "orvelconv: %WORK%/no/such/folder/out.x3d: cannot write: the folder %WORK%/no/such/folder does not exist"
               ARGS %DATA%/small.x3d %WORK%/no/such/folder/out.x3d)
orvelconv_case(classic_without_header EXIT 1
               STDERR "%DATA%/notvrml.wrl: Error: %DATA%/notvrml.wrl is not a VRML or X3D file.\norvelconv: %DATA%/notvrml.wrl: cannot read"
               ARGS %DATA%/notvrml.wrl %WORK%/out.x3d)
# Reader errors: the output is written without what they name, and the exit
# code says so on the last line.
orvelconv_case(reader_errors_give_a_lossy_output EXIT 3
               STDERR "%DATA%/faulty.wrl: Error: line 5: Unexpected end of file.\norvelconv: %DATA%/faulty.wrl: 1 error; the output lacks what they name\n"
               EXPECT_FILE %WORK%/out.x3d
               ARGS %DATA%/faulty.wrl %WORK%/out.x3d)
# A warning (a DEF name given twice is renamed) keeps the clean exit code.
orvelconv_case(warnings_keep_a_clean_exit EXIT 0 STDERR "%DATA%/twice.wrl: " EXPECT_FILE %WORK%/out.x3dv
               ARGS %DATA%/twice.wrl %WORK%/out.x3dv)
# A VRML97 save of a scene that needs X3D node types is written as X3D.
orvelconv_case(raised_version_is_named EXIT 0
               STDERR "orvelconv: %WORK%/out.wrl: written as X3D 3.2 classic, not VRML97, for the node types"
               EXPECT_FILE %WORK%/out.wrl FILE_HOLDS "#X3D V3.2 utf8"
               ARGS %DATA%/needs32.x3dv %WORK%/out.wrl)
# A name given on the command line is a path: "%41" in it is no "A".
set(percent_scene "${ORVEL_REPRO_DIR}/percent%41-in-name.x3dv")
if(EXISTS "${percent_scene}")
  orvelconv_case(percent_in_the_input_name EXIT 0 EXPECT_FILE %WORK%/out.x3d FILE_HOLDS "<Sphere"
                 ARGS "${percent_scene}" %WORK%/out.x3d)
endif()
orvelconv_case(classic_to_xml EXIT 0 EXPECT_FILE %WORK%/out.x3d
               ARGS %DATA%/small.wrl %WORK%/out.x3d)
orvelconv_case(classic_vrml_to_x3d EXIT 0 EXPECT_FILE %WORK%/b.x3dv FILE_HOLDS "#X3D V3.2 utf8\nPROFILE Immersive\n"
               ARGS %DATA%/small.wrl %WORK%/b.x3dv)
orvelconv_case(classic_x3d_to_vrml EXIT 0 EXPECT_FILE %WORK%/c.wrl FILE_HOLDS "#VRML V2.0 utf8\n"
               ARGS %DATA%/small.x3dv %WORK%/c.wrl 20)
foreach(pair IN ITEMS "20;#VRML V2.0 utf8" "30;#X3D V3.0 utf8" "32;#X3D V3.2 utf8")
  list(GET pair 0 code)
  list(GET pair 1 holds)
  orvelconv_case(xml_to_code_${code} EXIT 0 EXPECT_FILE %WORK%/out.any FILE_HOLDS "${holds}"
                 ARGS %DATA%/small.x3d %WORK%/out.any ${code})
endforeach()
# Every code FORMAT can name, whatever the extension of OUT. (A 3.1 save comes
# out as 3.2 by the version reconciliation, so 301 checks the DOCTYPE only.)
foreach(pair IN ITEMS "300;x3d-3.0.dtd" "302;x3d-3.2.dtd")
  list(GET pair 0 code)
  list(GET pair 1 holds)
  orvelconv_case(classic_to_code_${code} EXIT 0 EXPECT_FILE %WORK%/out.any FILE_HOLDS "${holds}"
                 ARGS %DATA%/small.wrl %WORK%/out.any ${code})
endforeach()
orvelconv_case(classic_to_code_301 EXIT 0 STDERR "out.any: written as X3D 3.2 XML, not X3D 3.1 XML\n"
               EXPECT_FILE %WORK%/out.any FILE_HOLDS "<!DOCTYPE X3D PUBLIC"
               ARGS %DATA%/small.wrl %WORK%/out.any 301)
orvelconv_case(xml_to_xml EXIT 0 EXPECT_FILE %WORK%/copy.x3d
               ARGS %DATA%/small.x3d %WORK%/copy.x3d)
orvelconv_case(format_overrides_extension EXIT 0 EXPECT_FILE %WORK%/copy.txt
               ARGS %DATA%/small.x3d %WORK%/copy.txt 302)
# A save keeps every digit a number read with: single-precision fields too.
foreach(pair IN ITEMS "x3dv;translation 1.570796 0.1234567 123.456789" "x3d;translation='1.570796 0.1234567 123.456789'"
                      "wrl;diffuseColor 0.1234567 0.5 0.3")
  list(GET pair 0 ext)
  list(GET pair 1 holds)
  orvelconv_case(digits_kept_in_${ext} EXIT 0 EXPECT_FILE %WORK%/out.${ext} FILE_HOLDS "${holds}"
                 ARGS %DATA%/digits.x3dv %WORK%/out.${ext})
endforeach()
# A shader's own field declarations convert cleanly to every encoding.
foreach(pair IN ITEMS "x3dv;field SFVec3f tint 0.25 0.5 1.570796" "x3d;<field name='tint' type='SFVec3f'"
                      "ov3d;X3DOrvel")
  list(GET pair 0 ext)
  list(GET pair 1 holds)
  orvelconv_case(shader_fields_to_${ext} EXIT 0 EXPECT_FILE %WORK%/out.${ext} FILE_HOLDS "${holds}"
                 ARGS %DATA%/shader.x3dv %WORK%/out.${ext})
endforeach()
# VRML97 has no IMPORT: a VRML97 save of a scene with one is written as X3D.
orvelconv_case(import_raises_the_version EXIT 0
               STDERR "orvelconv: %WORK%/out.wrl: written as X3D 3.0 classic, not VRML97"
               EXPECT_FILE %WORK%/out.wrl FILE_HOLDS "IMPORT I.foo AS bar"
               ARGS %DATA%/imports.wrl %WORK%/out.wrl)
