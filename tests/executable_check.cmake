# Checks the shipped executable PROGRAM as a file, without running it: it is
# under the size users download (LIMIT bytes), it is code for the processor
# its manifest names, and at start it loads no DLL but the four of the
# system it needs (IMPORTS; others are loaded when first used). OBJDUMP
# lists its imports.
cmake_minimum_required(VERSION 3.25)

set(failures "")
file(SIZE ${PROGRAM} size)
if(NOT size LESS LIMIT)
  string(APPEND failures "It is ${size} bytes, not under ${LIMIT}.\n")
endif()

# The machine of the PE header: a 16-bit number right after "PE\0\0", whose
# place the DOS header gives at offset 60.
file(READ ${PROGRAM} header OFFSET 60 LIMIT 4 HEX)
string(SUBSTRING ${header} 0 2 b0)
string(SUBSTRING ${header} 2 2 b1)
math(EXPR pe "0x${b1}${b0}")
file(READ ${PROGRAM} machine OFFSET ${pe} LIMIT 6 HEX)
if(machine STREQUAL "504500004c01")
  set(architecture X86)
elseif(machine STREQUAL "504500006486")
  set(architecture amd64)
else()
  string(APPEND failures "Its PE header (${machine}) names no machine we build for.\n")
endif()
file(STRINGS ${PROGRAM} identity REGEX "<assemblyIdentity ")
if(NOT identity MATCHES "processorArchitecture=\"${architecture}\"")
  string(APPEND failures "Its manifest's identity, ${identity}, does not name ${architecture}.\n")
endif()

execute_process(COMMAND ${OBJDUMP} -p ${PROGRAM} OUTPUT_VARIABLE dump RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${OBJDUMP} -p ${PROGRAM} failed.")
endif()
string(REGEX MATCHALL "DLL Name: [^\n]+" names "${dump}")
list(TRANSFORM names REPLACE "DLL Name: " "")
list(TRANSFORM names TOUPPER)
list(SORT names)
list(TRANSFORM IMPORTS TOUPPER)
list(SORT IMPORTS)
if(NOT names STREQUAL IMPORTS)
  string(APPEND failures "It imports ${names}, not ${IMPORTS}.\n")
endif()

if(failures)
  message(FATAL_ERROR "${PROGRAM}:\n${failures}")
endif()
message(STATUS "${PROGRAM}: ${size} bytes, ${architecture}, imports ${names}")
