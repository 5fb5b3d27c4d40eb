# The release's signature: with a minisign secret key, the release signs SHA256SUMS into
# SHA256SUMS.minisig (sign.sh) after packing it. The key is named by STARWAKE_SIGNING_KEY, in
# the cache or else in the environment at configure time; it must lie outside the source tree,
# so that no secret key is ever committed or put into the source archive. Sets sign_command:
# the dist target's further COMMAND, or nothing.
set(STARWAKE_SIGNING_KEY "" CACHE FILEPATH
  "minisign secret key that signs the release's SHA256SUMS (empty: the environment's, or none)")
set(signing_key "${STARWAKE_SIGNING_KEY}")
if(NOT signing_key AND DEFINED ENV{STARWAKE_SIGNING_KEY})
  set(signing_key "$ENV{STARWAKE_SIGNING_KEY}")
endif()
set(sign_command "")
if(signing_key)
  get_filename_component(signing_key "${signing_key}" ABSOLUTE)
  file(REAL_PATH "${top}" real_top)
  if(EXISTS "${signing_key}")
    file(REAL_PATH "${signing_key}" real_key)
  else()
    message(FATAL_ERROR "No signing key ${signing_key} (STARWAKE_SIGNING_KEY)")
  endif()
  string(FIND "${real_key}" "${real_top}/" inside)
  if(inside EQUAL 0)
    message(FATAL_ERROR "The signing key ${signing_key} is inside the source tree: keep secret "
      "keys elsewhere")
  endif()
  find_program(STARWAKE_MINISIGN minisign)
  if(NOT STARWAKE_MINISIGN)
    message(FATAL_ERROR "Signing the release needs minisign (Debian package minisign)")
  endif()
  message(STATUS "The release's SHA256SUMS will be signed with ${signing_key}")
  set(sign_command COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/sign.sh ${STARWAKE_DIST_DIR}
    ${signing_key} ${version})
endif()
