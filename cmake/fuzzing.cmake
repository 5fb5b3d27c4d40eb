# Fuzz builds: `cmake -S . -B build-fuzz -DSTARWAKE_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++`.
# All code is compiled with the fuzzer's coverage instrumentation and the two sanitizers, so a
# fault in the code under test, not only in the fuzz target, stops the run.

if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "STARWAKE_FUZZ needs clang++ (libFuzzer): -DCMAKE_CXX_COMPILER=clang++")
endif()

# _GLIBCXX_ASSERTIONS checks the index of every std::array, std::string and std::vector access,
# which catches an overrun inside an object that AddressSanitizer cannot see.
add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                    -fno-omit-frame-pointer -g)
add_compile_definitions(_GLIBCXX_ASSERTIONS)
add_link_options(-fsanitize=address,undefined)

# starwake_fuzz_target(NAME SOURCE LIBRARY...): a libFuzzer program NAME from SOURCE, linked with
# the libraries it tests. Its seed corpus is corpus/NAME beside SOURCE, NAME without "_fuzz"
# (corpus/store for store_fuzz); a target without one stops the configuration.
function(starwake_fuzz_target name source)
  add_executable(${name} ${source})
  target_link_libraries(${name} PRIVATE ${ARGN})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)

  string(REGEX REPLACE "_fuzz$" "" corpus_name ${name})
  set(corpus ${CMAKE_CURRENT_SOURCE_DIR}/corpus/${corpus_name})
  if(NOT IS_DIRECTORY ${corpus})
    message(FATAL_ERROR "fuzz target ${name} has no seed corpus ${corpus}")
  endif()
  set_property(GLOBAL APPEND PROPERTY STARWAKE_FUZZ_TARGETS "${name}")
  set_property(GLOBAL PROPERTY STARWAKE_FUZZ_CORPUS_${name} "${corpus}")
endfunction()

# starwake_write_fuzz_targets(): after the last starwake_fuzz_target, writes the list of fuzz
# targets to fuzz-targets.txt in the build folder, for .ci/fuzz: one line each, tab-separated,
# the target's name, its program and its seed corpus.
function(starwake_write_fuzz_targets)
  get_property(targets GLOBAL PROPERTY STARWAKE_FUZZ_TARGETS)
  set(lines "")
  foreach(name IN LISTS targets)
    get_property(corpus GLOBAL PROPERTY STARWAKE_FUZZ_CORPUS_${name})
    string(APPEND lines "${name}\t$<TARGET_FILE:${name}>\t${corpus}\n")
  endforeach()
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/fuzz-targets.txt CONTENT "${lines}")
endfunction()
