# Every Windows program's manifest, made from one template
# (program.manifest.in): the dialog's, the resizer's, the test programs' and
# the benchmarks' least dialog's and least resizer's. They differ only in the
# assembly's name and the execution level, and a program opted into UTF-8
# as its code page also says so. None depends on the themed common
# controls: the controls keep the classic look on every screen.

# The version the manifest and the version resources carry: the project's,
# in the four numbers Windows uses.
set(KAVUL_VERSION_NUMBERS
  ${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},0)
set(KAVUL_VERSION_TEXT
  ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0)
# The processor the manifest names, which Windows matches against the
# executable's own.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(KAVUL_PROCESSOR_ARCHITECTURE amd64)
else()
  set(KAVUL_PROCESSOR_ARCHITECTURE X86)
endif()
set(kavul_manifest_template ${CMAKE_CURRENT_LIST_DIR}/program.manifest.in)
set(kavul_version_template ${CMAKE_CURRENT_LIST_DIR}/version.rc.in)

# kavul_manifest(OUTPUT NAME LEVEL [UTF8]): writes the manifest of the
# assembly NAME that asks for the execution level LEVEL to OUTPUT, without
# the template's comments and the spaces between its elements, which every
# executable would otherwise carry.
function(kavul_manifest output name level)
  cmake_parse_arguments(PARSE_ARGV 3 arg "UTF8" "" "")
  set(manifest_name ${name})
  set(manifest_level ${level})
  set(manifest_code_page "")
  if(arg_UTF8)
    set(manifest_code_page "\n      <activeCodePage xmlns=\"http://schemas.microsoft.com/SMI/2019/WindowsSettings\">UTF-8</activeCodePage>")
  endif()
  file(READ ${kavul_manifest_template} manifest)
  string(CONFIGURE "${manifest}" manifest @ONLY)
  string(REGEX REPLACE "<!--[^>]*-->" "" manifest "${manifest}")
  string(REGEX REPLACE ">[ \n]+<" "><" manifest "${manifest}")
  file(CONFIGURE OUTPUT ${output} CONTENT "${manifest}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${kavul_manifest_template})
endfunction()

# kavul_manifest_resources(TARGET NAME LEVEL [UTF8] [ICON FILE]
# [DESCRIPTION TEXT]): gives a program a resource script of its own with its
# manifest (as kavul_manifest) and, where named, an icon and a version
# resource that describes it so, as the file's properties show it.
function(kavul_manifest_resources target name level)
  cmake_parse_arguments(PARSE_ARGV 3 arg "UTF8" "ICON;DESCRIPTION" "")
  set(manifest ${CMAKE_CURRENT_BINARY_DIR}/${target}.manifest)
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
  set(utf8 "")
  if(arg_UTF8)
    set(utf8 UTF8)
  endif()
  kavul_manifest(${manifest} ${name} ${level} ${utf8})
  set(lines "1 24 \"${manifest}\"\n")
  set(depends ${manifest})
  if(arg_ICON)
    string(APPEND lines "1 ICON \"${arg_ICON}\"\n")
    list(APPEND depends ${arg_ICON})
  endif()
  if(arg_DESCRIPTION)
    set(version_description ${arg_DESCRIPTION})
    set(version_name ${target})
    file(READ ${kavul_version_template} version)
    string(CONFIGURE "${version}" version @ONLY)
    string(PREPEND lines "#include <winver.h>\n\n")
    string(APPEND lines "\n${version}")
    list(APPEND depends ${kavul_version_template})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${kavul_version_template})
  endif()
  file(CONFIGURE OUTPUT ${script} CONTENT "${lines}")
  set_source_files_properties(${script} PROPERTIES OBJECT_DEPENDS "${depends}")
  target_sources(${target} PRIVATE ${script})
endfunction()
