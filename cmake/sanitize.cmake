# Instrumented builds, each in a build directory of its own:
#   OLT_SANITIZE  every target under AddressSanitizer and UndefinedBehaviorSanitizer, the first
#                 report fatal (the test suite runs there as it runs in the ordinary build)
#   OLT_FUZZ      the same, plus libFuzzer's coverage, for the fuzz target (clang only)
option(OLT_SANITIZE "Build every target under ASan and UBSan" OFF)
option(OLT_FUZZ "Build the libFuzzer target (clang)" OFF)
set(OLT_SANITIZERS address,undefined)
if(OLT_FUZZ)
  set(OLT_SANITIZERS fuzzer-no-link,${OLT_SANITIZERS})
endif()
if(OLT_SANITIZE OR OLT_FUZZ)
  add_compile_options(-fsanitize=${OLT_SANITIZERS} -fno-sanitize-recover=all
                      -fno-omit-frame-pointer -g)
  add_link_options(-fsanitize=address,undefined)
endif()
# The sanitized suite is built once and run once: a lighter optimisation, and line tables only
# for the reports, build it in two thirds of the time.
if(OLT_SANITIZE AND NOT OLT_FUZZ)
  add_compile_options(-O1 -g1)
endif()
