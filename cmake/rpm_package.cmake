# An RPM package of the same install as the Debian package (cmake/debian_package.cmake), built
# by `cpack -G RPM` (CPack's RPM generator, with rpmbuild from the package rpm) in the build
# folder: starwake-tools-VERSION-1.ARCH.rpm. Its changelog is made from CHANGELOG.md, like the
# Debian package's; rpmlint's settings, with the reason of each exception, are in
# cmake/rpm/rpmlint.toml. With SOURCE_DATE_EPOCH set, the build time, every file's time and the
# changelog's are that time and the build host is fixed, so the same build gives the same bytes.

set(CPACK_RPM_FILE_NAME RPM-DEFAULT)
set(CPACK_RPM_PACKAGE_RELEASE 1)
set(CPACK_RPM_PACKAGE_GROUP "Amusements/Games")
# RPM's summaries start with a capital, Debian's not.
set(CPACK_RPM_PACKAGE_SUMMARY "Rank report and long-jump navigator for players of Starwake")
set(CPACK_RPM_PACKAGE_VENDOR "Starwake tools team")
set(CPACK_RPM_PACKAGE_URL "https://starwake-tools.example/")
set(CPACK_RPM_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
# The licences of what the package holds (SPDX): its own, and for static programs the C and C++
# libraries linked in (cmake/third_party_notices.cmake).
if(STARWAKE_DEBIAN_COPYRIGHT)
  set(CPACK_RPM_PACKAGE_LICENSE
    "MIT AND LGPL-2.1-or-later AND GPL-3.0-or-later WITH GCC-exception-3.1")
else()
  set(CPACK_RPM_PACKAGE_LICENSE MIT)
endif()
# A cross build is packaged for the processor it builds for.
if(CMAKE_CROSSCOMPILING)
  if(CMAKE_SYSTEM_PROCESSOR MATCHES "^arm")
    set(CPACK_RPM_PACKAGE_ARCHITECTURE armv7hl)
  else()
    set(CPACK_RPM_PACKAGE_ARCHITECTURE ${CMAKE_SYSTEM_PROCESSOR})
  endif()
endif()
# The folders the package makes are its own; the system's are left to the system.
set(CPACK_RPM_EXCLUDE_FROM_AUTO_FILELIST_ADDITION /usr/share/doc /usr/share/lintian
  /usr/share/lintian/overrides /usr/share/man /usr/share/man/man1)
# Static programs need no libraries; dynamic ones get their dependencies from rpm's scan.
set(CPACK_RPM_PACKAGE_AUTOREQ ON)
set(CPACK_RPM_PACKAGE_AUTOPROV OFF)
# Reproducible: SOURCE_DATE_EPOCH as the build time and as every file's time (rpmbuild only
# clamps later times to it, and the files' times are those of the build and the checkout), a
# fixed build host, no build-id links. The programs are stripped by CPack already and the
# manual pages compressed by the build, so rpmbuild's own post-install steps give way to the
# setting of the times. rpmbuild's database of installed packages, which Debian's rpm keeps in
# ~/.rpmdb, is one in CPack's folder, so that packing writes nothing in the home folder.
set(CPACK_RPM_SPEC_MORE_DEFINE "%define packager ${CPACK_PACKAGE_CONTACT}
%define _buildhost reproducible
%define use_source_date_epoch_as_buildtime 1
%define clamp_mtime_to_source_date_epoch 1
%define _build_id_links none
%define starwake_touch_all find %{buildroot} -exec touch -h -d @$SOURCE_DATE_EPOCH {} +
%define __os_install_post [ -z $SOURCE_DATE_EPOCH ] || %{starwake_touch_all}
%define debug_package %{nil}
%define _dbpath %{_topdir}/rpmdb")

set(rpm_changelog ${CMAKE_BINARY_DIR}/rpm-changelog)
execute_process(
  COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/package_changelog.sh ${PROJECT_SOURCE_DIR}/CHANGELOG.md
          ${PROJECT_VERSION} ${CPACK_PACKAGE_CONTACT} ${rpm_changelog} rpm
  COMMAND_ERROR_IS_FATAL ANY)
set(CPACK_RPM_CHANGELOG_FILE ${rpm_changelog})
