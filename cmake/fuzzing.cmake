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
# the libraries it tests. Its seed corpus is corpus/NAME beside SOURCE.
function(starwake_fuzz_target name source)
  add_executable(${name} ${source})
  target_link_libraries(${name} PRIVATE ${ARGN})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
endfunction()
