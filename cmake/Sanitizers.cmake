# Builds for finding faults rather than for shipping.
#
# MAPTOOLS_SANITIZE: everything (libraries, programs, tests) with
# AddressSanitizer and UndefinedBehaviorSanitizer. Any report ends the
# process with a failure, so a test that triggers one fails.
#
# MAPTOOLS_FUZZ: the libFuzzer targets of fuzz/ (clang only), on libraries
# built with the same sanitizers and with the fuzzer's coverage.
# Configure it in a build folder of its own with -DBUILD_TESTING=OFF and build
# only the target fuzz_all.
option(MAPTOOLS_SANITIZE "Build everything with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(MAPTOOLS_FUZZ "Build the libFuzzer targets (clang only)" OFF)

set(MAPTOOLS_SANITIZER_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)

if(MAPTOOLS_SANITIZE OR MAPTOOLS_FUZZ)
  add_compile_options(${MAPTOOLS_SANITIZER_FLAGS} -g)
  add_link_options(-fsanitize=address,undefined)
endif()

if(MAPTOOLS_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "MAPTOOLS_FUZZ needs clang: configure with -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang")
  endif()
  # Coverage for the fuzzer in every library; the fuzzer's main only in the
  # fuzz targets (fuzz/CMakeLists.txt).
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
