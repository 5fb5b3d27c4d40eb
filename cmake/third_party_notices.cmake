# The notice of the third-party code that this build's programs carry (the C and C++ runtime
# libraries linked into them statically, or Emscripten's runtime and libraries in the page),
# made when the build is configured by third_party_notices.sh from the system's own copies of
# their copyright files and licence texts (Debian's packages). It sets
#
#   STARWAKE_THIRD_PARTY_NOTICES  the notice, THIRD-PARTY-NOTICES in the build folder's
#                                 third-party/ (empty when the programs carry no third-party
#                                 code, being linked dynamically, or the notice cannot be made)
#   STARWAKE_DEBIAN_COPYRIGHT     for static Linux programs: the Debian package's copyright,
#                                 cmake/debian/copyright with the libraries added (else empty)
#   STARWAKE_BUILT_USING          for static Linux programs: the Debian package's Built-Using
#                                 field, the libraries' source packages with their versions
#
# Where the notice cannot be made (no dpkg-query, a library from no Debian package) the build
# goes on with a warning and ships no notice; the release checks that every download has one.
set(STARWAKE_THIRD_PARTY_NOTICES "")
set(STARWAKE_DEBIAN_COPYRIGHT "")
set(STARWAKE_BUILT_USING "")
if(WIN32)
  set(notices_kind windows)
elseif(EMSCRIPTEN)
  set(notices_kind web)
elseif(STARWAKE_STATIC)
  set(notices_kind linux)
else()
  set(notices_kind "")
endif()
if(notices_kind)
  set(notices_dir ${PROJECT_BINARY_DIR}/third-party)
  execute_process(
    COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/third_party_notices.sh ${notices_kind}
            ${PROJECT_VERSION} ${CMAKE_CXX_COMPILER} ${notices_dir}
            ${CMAKE_CURRENT_LIST_DIR}/debian/copyright
    RESULT_VARIABLE notices_result
    ERROR_VARIABLE notices_error)
  if(notices_result EQUAL 0)
    set(STARWAKE_THIRD_PARTY_NOTICES ${notices_dir}/THIRD-PARTY-NOTICES)
    if(notices_kind STREQUAL linux)
      set(STARWAKE_DEBIAN_COPYRIGHT ${notices_dir}/copyright)
      file(STRINGS ${notices_dir}/built-using STARWAKE_BUILT_USING LIMIT_COUNT 1)
    endif()
  else()
    message(WARNING "No notice of the third-party code in the programs: ${notices_error}")
  endif()
endif()
