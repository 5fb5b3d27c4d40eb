# What a Windows player downloads: a ZIP built by `cpack` in the Windows build folder,
# starwake-tools-VERSION-win64.zip, with one folder holding both programs, the sample savegame,
# a README written for Windows players (cmake/windows/README.txt.in), the licence, the release
# notes, the notice of the libraries linked into the programs and the manual pages, the text
# files as plain text with CR LF line ends. With
# SOURCE_DATE_EPOCH set (and TZ=UTC0: ZIP keeps local times), every entry has that time.
#
#   cmake --preset windows && cmake --build --preset windows && (cd build-windows && cpack)
#
# Formatting the manual pages needs groff and col (packages groff-base and bsdextrautils).

find_program(STARWAKE_GROFF groff)
find_program(STARWAKE_COL col)
if(NOT STARWAKE_GROFF OR NOT STARWAKE_COL)
  message(WARNING "No groff or col found: the ZIP will hold no manual pages")
endif()

set(text_dir ${CMAKE_BINARY_DIR}/package-text)
set(text_files ${text_dir}/README.txt ${text_dir}/LICENSE.txt ${text_dir}/CHANGELOG.txt)
configure_file(${CMAKE_CURRENT_LIST_DIR}/windows/README.txt.in ${text_dir}/README.in.txt @ONLY)
foreach(text ${text_dir}/README.in.txt ${PROJECT_SOURCE_DIR}/LICENSE
        ${PROJECT_SOURCE_DIR}/CHANGELOG.md)
  get_filename_component(stem ${text} NAME)
  string(REGEX REPLACE "\\..*$" "" stem ${stem})
  add_custom_command(
    OUTPUT ${text_dir}/${stem}.txt
    COMMAND ${CMAKE_COMMAND} -DINPUT=${text} -DOUTPUT=${text_dir}/${stem}.txt
            -P ${CMAKE_CURRENT_LIST_DIR}/plain_text.cmake
    DEPENDS ${text} ${CMAKE_CURRENT_LIST_DIR}/plain_text.cmake
    VERBATIM)
endforeach()
if(STARWAKE_GROFF AND STARWAKE_COL)
  foreach(page standing waypoint)
    add_custom_command(
      OUTPUT ${text_dir}/${page}.txt
      COMMAND ${CMAKE_COMMAND} -DINPUT=${PROJECT_SOURCE_DIR}/man/${page}.1
              -DOUTPUT=${text_dir}/${page}.txt -DGROFF=${STARWAKE_GROFF} -DCOL=${STARWAKE_COL}
              -P ${CMAKE_CURRENT_LIST_DIR}/plain_text.cmake
      DEPENDS ${PROJECT_SOURCE_DIR}/man/${page}.1 ${CMAKE_CURRENT_LIST_DIR}/plain_text.cmake
      COMMENT "Formatting the manual page ${page}(1) as plain text"
      VERBATIM)
    list(APPEND text_files ${text_dir}/${page}.txt)
  endforeach()
endif()
# The notice of the libraries linked into the programs (cmake/third_party_notices.cmake).
if(STARWAKE_THIRD_PARTY_NOTICES)
  add_custom_command(
    OUTPUT ${text_dir}/THIRD-PARTY-NOTICES.txt
    COMMAND ${CMAKE_COMMAND} -DINPUT=${STARWAKE_THIRD_PARTY_NOTICES}
            -DOUTPUT=${text_dir}/THIRD-PARTY-NOTICES.txt
            -P ${CMAKE_CURRENT_LIST_DIR}/plain_text.cmake
    DEPENDS ${STARWAKE_THIRD_PARTY_NOTICES} ${CMAKE_CURRENT_LIST_DIR}/plain_text.cmake
    VERBATIM)
  list(APPEND text_files ${text_dir}/THIRD-PARTY-NOTICES.txt)
endif()
add_custom_target(package_text ALL DEPENDS ${text_files})

install(TARGETS standing waypoint RUNTIME DESTINATION .)
install(FILES ${text_files} DESTINATION .)
# The sample savegame, where the build can write it (it runs its generator under Wine).
if(TARGET standing_sample)
  install(FILES ${CMAKE_BINARY_DIR}/standing/jameson.sav DESTINATION .)
endif()

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME starwake-tools)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME starwake-tools-${PROJECT_VERSION}-win64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
# The programs go in without their symbol tables.
set(CPACK_STRIP_FILES ON)

include(CPack)
