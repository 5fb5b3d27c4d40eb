# Finds GNU MPFR and the GMP it is built on (Debian: libmpfr-dev), for the tests and the fuzz
# target that check the trigonometry against it. find_package(MPFR) sets MPFR_FOUND and makes
# the imported target MPFR::MPFR (headers, the library and GMP's).
#
# The headers and libraries are looked for directly rather than through pkg-config (Debian ships
# mpfr.pc too): find_path and find_library keep to a cross build's find root, so such a build
# finds the target's MPFR or none, never the build machine's.

find_path(MPFR_INCLUDE_DIR mpfr.h)
find_library(MPFR_LIBRARY mpfr)
find_library(MPFR_GMP_LIBRARY gmp)
mark_as_advanced(MPFR_INCLUDE_DIR MPFR_LIBRARY MPFR_GMP_LIBRARY)

include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(MPFR REQUIRED_VARS MPFR_LIBRARY MPFR_GMP_LIBRARY MPFR_INCLUDE_DIR)

if(MPFR_FOUND AND NOT TARGET MPFR::MPFR)
  add_library(MPFR::MPFR UNKNOWN IMPORTED)
  set_target_properties(MPFR::MPFR PROPERTIES
    IMPORTED_LOCATION "${MPFR_LIBRARY}"
    INTERFACE_INCLUDE_DIRECTORIES "${MPFR_INCLUDE_DIR}"
    INTERFACE_LINK_LIBRARIES "${MPFR_GMP_LIBRARY}")
endif()
