# A Debian package of what `cmake --install` puts in place, built by `cpack -G DEB` in the build
# folder. It installs under /usr, with the files Debian's policy asks of every package: the
# copyright in the machine-readable format, the changelog (made from CHANGELOG.md) and the
# manual pages compressed, and a lintian override for the one deliberate exception, the
# statically linked programs (cmake/debian/). With SOURCE_DATE_EPOCH set, every time inside the
# package is that time, so the same build gives the same bytes.

# The package's changelog is made from CHANGELOG.md (cmake/package_changelog.sh), whose newest
# release must be the version the package is built as.
file(STRINGS ${PROJECT_SOURCE_DIR}/CHANGELOG.md newest_release REGEX "^## \\[[0-9]" LIMIT_COUNT 1)
if(NOT newest_release MATCHES "^## \\[${PROJECT_VERSION}\\] ")
  message(FATAL_ERROR "CHANGELOG.md does not start with an entry for version "
    "${PROJECT_VERSION}: add one")
endif()

set(CPACK_PACKAGE_CONTACT "Starwake tools team <tools@starwake-tools.example>")
set(debian_doc_dir ${CMAKE_BINARY_DIR}/debian-doc)
add_custom_command(
  OUTPUT ${debian_doc_dir}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${debian_doc_dir}
  COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/package_changelog.sh ${PROJECT_SOURCE_DIR}/CHANGELOG.md
          ${PROJECT_VERSION} ${CPACK_PACKAGE_CONTACT}
          ${debian_doc_dir}/changelog
  COMMAND ${STARWAKE_GZIP} -9nf ${debian_doc_dir}/changelog
  DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${CMAKE_CURRENT_LIST_DIR}/package_changelog.sh
  VERBATIM)
add_custom_target(debian_changelog ALL DEPENDS ${debian_doc_dir}/changelog.gz)
# The copyright names the libraries linked into static programs, whose copyright files and
# licence texts go in beside it, compressed as Debian keeps its documents
# (cmake/third_party_notices.cmake).
set(debian_doc_files ${debian_doc_dir}/changelog.gz)
if(STARWAKE_DEBIAN_COPYRIGHT)
  list(APPEND debian_doc_files ${STARWAKE_DEBIAN_COPYRIGHT})
else()
  list(APPEND debian_doc_files ${CMAKE_CURRENT_LIST_DIR}/debian/copyright)
endif()
if(STARWAKE_THIRD_PARTY_NOTICES)
  add_custom_command(
    OUTPUT ${debian_doc_dir}/THIRD-PARTY-NOTICES.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${STARWAKE_THIRD_PARTY_NOTICES}
            ${debian_doc_dir}/THIRD-PARTY-NOTICES
    COMMAND ${STARWAKE_GZIP} -9nf ${debian_doc_dir}/THIRD-PARTY-NOTICES
    DEPENDS ${STARWAKE_THIRD_PARTY_NOTICES}
    VERBATIM)
  add_custom_target(debian_notices ALL DEPENDS ${debian_doc_dir}/THIRD-PARTY-NOTICES.gz)
  list(APPEND debian_doc_files ${debian_doc_dir}/THIRD-PARTY-NOTICES.gz)
endif()
install(FILES ${debian_doc_files} DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/starwake-tools)
# The sample savegame to try standing on, where the build writes one (standing/CMakeLists.txt).
if(TARGET standing_sample)
  install(FILES ${PROJECT_BINARY_DIR}/standing/jameson.sav
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/starwake-tools/examples)
endif()
if(STARWAKE_STATIC)
  install(FILES ${CMAKE_CURRENT_LIST_DIR}/debian/lintian-overrides
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides RENAME starwake-tools)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME starwake-tools)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "rank report and long-jump navigator for players of Starwake")
set(CPACK_PACKAGE_DESCRIPTION
    "standing prints a commander's place on the game's three rank ladders from a\n\
descrambled savegame image; waypoint asks for two points of the galaxy map and\n\
prints their distance and the intermediate point that splits the trip into two\n\
legs of equal length.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The programs go in without their symbol tables.
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# A cross build is packaged for the processor it builds for, not for this machine's.
if(CMAKE_CROSSCOMPILING)
  if(CMAKE_SYSTEM_PROCESSOR STREQUAL aarch64)
    set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE arm64)
  elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^arm")
    set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE armhf)
  elseif(CMAKE_SYSTEM_PROCESSOR STREQUAL x86_64)
    set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE amd64)
  endif()
endif()
# The shared libraries the programs need: none when they are linked statically; the C and C++
# libraries for a build with -DSTARWAKE_STATIC=OFF, found by dpkg-shlibdeps (dpkg-dev).
if(NOT STARWAKE_STATIC)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
endif()
# Static programs name the sources of the libraries linked into them in Built-Using (Debian
# policy 7.8). CPack has no setting for that field; its Source field, the package's own name
# here, is written as given, so the field follows it on a line of its own.
if(STARWAKE_BUILT_USING)
  set(CPACK_DEBIAN_PACKAGE_SOURCE "starwake-tools\nBuilt-Using: ${STARWAKE_BUILT_USING}")
endif()

# The same install as an RPM package, for `cpack -G RPM`.
include(${CMAKE_CURRENT_LIST_DIR}/rpm_package.cmake)

include(CPack)
