# Included right after the project() of the top-level CMakeLists.txt (as
# CMAKE_PROJECT_starwake_tools_INCLUDE, which the platform presets set): the compilers write
# paths under the source and the build folder relative to them, so no program names either and
# the same sources give the same bytes in any folder. Each path is an option of its own, so a
# folder whose name holds spaces stays one argument.
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  add_compile_options("-ffile-prefix-map=${CMAKE_SOURCE_DIR}/=./"
    "-ffile-prefix-map=${CMAKE_BINARY_DIR}/=./")
endif()
