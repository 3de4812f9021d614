# Checks the shipped executable PROGRAM as a file, without running it: it is
# under the size users download (LIMIT bytes), it is code for the processor
# its manifest names, and at start it loads no DLL but those of the system
# it needs, IMPORTS (the dialog's four, the resizer's three; others are
# loaded when first used). OBJDUMP reads its machine and its imports.
cmake_minimum_required(VERSION 3.25)

set(failures "")
file(SIZE ${PROGRAM} size)
if(NOT size LESS LIMIT)
  string(APPEND failures "It is ${size} bytes, not under ${LIMIT}.\n")
endif()

# Its file format, as objdump names the machine of the PE header, and its
# imports.
execute_process(COMMAND ${OBJDUMP} -f -p ${PROGRAM} OUTPUT_VARIABLE dump RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${OBJDUMP} -f -p ${PROGRAM} failed.")
endif()
if(NOT dump MATCHES "file format ([^\n]+)")
  message(FATAL_ERROR "${OBJDUMP} -f ${PROGRAM} names no file format.")
endif()
set(format ${CMAKE_MATCH_1})
if(format STREQUAL "pei-i386")
  set(architecture X86)
elseif(format STREQUAL "pei-x86-64")
  set(architecture amd64)
else()
  string(APPEND failures "Its file format, ${format}, is none we build for.\n")
endif()
file(STRINGS ${PROGRAM} identity REGEX "<assemblyIdentity ")
if(NOT identity MATCHES "processorArchitecture=\"${architecture}\"")
  string(APPEND failures "Its manifest's identity, ${identity}, does not name ${architecture}.\n")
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
