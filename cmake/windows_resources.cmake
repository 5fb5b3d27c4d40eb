# The Windows programs' resources: version information (product, version, copyright) and the
# application manifest (cmake/windows/), compiled with the toolchain's resource compiler
# (mingw-w64's windres). The version is the project's; the copyright is the licence's own line.
# Nothing in them holds a time, so the programs stay the same from build to build.

file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE STARWAKE_RC_COPYRIGHT REGEX "^Copyright " LIMIT_COUNT 1)
string(REGEX REPLACE "^Copyright \\(c\\) [0-9]+ " "" STARWAKE_RC_AUTHORS "${STARWAKE_RC_COPYRIGHT}")
set(version_words ${PROJECT_VERSION_MAJOR} ${PROJECT_VERSION_MINOR} ${PROJECT_VERSION_PATCH}
    ${PROJECT_VERSION_TWEAK})
list(TRANSFORM version_words REPLACE "^$" "0")
list(JOIN version_words "," STARWAKE_RC_VERSION_WORDS)

# Adds the resources to the program TARGET, described as DESCRIPTION.
function(starwake_windows_resources target description)
  set(STARWAKE_RC_NAME ${target})
  set(STARWAKE_RC_FILE ${target}.exe)
  set(STARWAKE_RC_DESCRIPTION ${description})
  set(dir ${CMAKE_BINARY_DIR}/windows-resources/${target})
  # The manifest beside the script that names it: windres finds it there by its bare name.
  configure_file(${PROJECT_SOURCE_DIR}/cmake/windows/starwake.manifest ${dir}/starwake.manifest
    COPYONLY)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/windows/version.rc.in ${dir}/version.rc @ONLY)
  target_sources(${target} PRIVATE ${dir}/version.rc)
  set_source_files_properties(${dir}/version.rc PROPERTIES
    OBJECT_DEPENDS ${dir}/starwake.manifest)
  if(BUILD_TESTING)
    add_test(NAME WindowsResources.${target}
      COMMAND ${CMAKE_COMMAND} -DWINDRES=${CMAKE_RC_COMPILER} -DPROGRAM=$<TARGET_FILE:${target}>
              -DVERSION=${PROJECT_VERSION} "-DCOPYRIGHT=${STARWAKE_RC_COPYRIGHT}"
              -P ${PROJECT_SOURCE_DIR}/cmake/windows/check_resources.cmake)
  endif()
endfunction()
