# The soak: a long headless run on random keys. Its memory check runs in the ordinary suite
# only: a sanitizer's own bookkeeping would swamp the figure.
add_executable(olt_soak ${CMAKE_CURRENT_LIST_DIR}/soak.cpp)
target_link_libraries(olt_soak PRIVATE olt_app olt_headless)
if(OLT_BUILD_TESTS AND NOT OLT_SANITIZE AND NOT OLT_FUZZ)
  add_test(NAME soak_test COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/soak.sh $<TARGET_FILE:olt_soak>)
  set_tests_properties(soak_test PROPERTIES LABELS soak)
endif()
