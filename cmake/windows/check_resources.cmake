# Checks the resources of a built Windows program, as windres reads them back from the .exe:
#   cmake -DWINDRES=... -DPROGRAM=path.exe -DVERSION=1.0 -DCOPYRIGHT=... -P check_resources.cmake
# Version information with the product, the version and the copyright; a manifest that names the
# Windows versions and sets no code page.
execute_process(COMMAND ${WINDRES} -i ${PROGRAM} -O rc OUTPUT_VARIABLE rc RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "windres could not read the resources of ${PROGRAM}")
endif()
foreach(expected
    "VALUE \"ProductName\", \"Starwake tools\""
    "VALUE \"ProductVersion\", \"${VERSION}\""
    "VALUE \"FileVersion\", \"${VERSION}\""
    "VALUE \"LegalCopyright\", \"${COPYRIGHT}\""
    "1 24 /* RT_MANIFEST */"
    "supportedOS Id=\"\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"\""
    "requestedExecutionLevel level=\"\"asInvoker\"\"")
  string(FIND "${rc}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${PROGRAM} lacks: ${expected}\n${rc}")
  endif()
endforeach()
foreach(unwanted activeCodePage FILEDATE)
  string(FIND "${rc}" "${unwanted}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "${PROGRAM} has ${unwanted} in its resources")
  endif()
endforeach()
