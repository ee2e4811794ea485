# The fuzzer's key decoding and harness are tested, and its seeds replayed, in the ordinary test
# program; with OLT_FUZZ (clang) the libFuzzer targets (the whole program on keys, and the
# key-script parser) and the seed converter are built too.
set(OLT_FUZZ_DIR ${CMAKE_CURRENT_LIST_DIR})


# The check that the screen's texts are painted as they say is the test program's too, which
# takes it from here.
add_library(olt_fuzz_run STATIC ${OLT_FUZZ_DIR}/fuzz_keys.cpp ${OLT_FUZZ_DIR}/fuzz_run.cpp
                                ${OLT_FUZZ_DIR}/../support/text_mismatch.cpp)
target_include_directories(olt_fuzz_run PUBLIC ${OLT_FUZZ_DIR}/..)
target_link_libraries(olt_fuzz_run PUBLIC olt_app olt_headless)

if(TARGET olt_tests)
  target_sources(olt_tests PRIVATE ${OLT_FUZZ_DIR}/fuzz_keys_test.cpp)
  target_link_libraries(olt_tests PRIVATE olt_fuzz_run)
  target_compile_definitions(olt_tests PRIVATE OLT_FUZZ_CORPUS_DIR="${OLT_FUZZ_DIR}/corpus")
endif()

if(OLT_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "OLT_FUZZ needs clang++ (libFuzzer): configure with CXX=clang++")
  endif()
  add_executable(program_fuzzer ${OLT_FUZZ_DIR}/program_fuzzer.cpp)
  target_link_libraries(program_fuzzer PRIVATE olt_fuzz_run)
  target_link_options(program_fuzzer PRIVATE -fsanitize=fuzzer)
  add_executable(key_script_fuzzer ${OLT_FUZZ_DIR}/key_script_fuzzer.cpp)
  target_link_libraries(key_script_fuzzer PRIVATE olt_headless)
  target_link_options(key_script_fuzzer PRIVATE -fsanitize=fuzzer)
  add_executable(fuzz_seeds ${OLT_FUZZ_DIR}/fuzz_seeds.cpp)
  target_link_libraries(fuzz_seeds PRIVATE olt_fuzz_run)
endif()

# The drawing layer's per-pixel comparisons, and the opening picture's draws of random pixels
# (hundreds of thousands in a long wait), tell the fuzzer nothing about keys, and tracing them
# took most of its time: their code keeps the coverage counters without the comparison tracing.
# (A source's properties belong to the folder whose targets compile it: src/, not this one.)
if(OLT_FUZZ)
  set_source_files_properties(${CMAKE_SOURCE_DIR}/src/platform/draw/graphics.cpp
                              ${CMAKE_SOURCE_DIR}/src/title/opening_picture.cpp
                              DIRECTORY ${CMAKE_SOURCE_DIR}/src PROPERTIES
                              COMPILE_OPTIONS -fno-sanitize-coverage=trace-cmp)
endif()
