# The Windows suite, run under Wine on the cross build that `make test` makes and names in
# OLT_WINDOWS_BUILD (every test skips without it): the unit and screen suites, the pictures of
# make docs and the exit statuses from olt.exe, olt.com at cmd's prompt, olt.exe in a real
# console, the real window, its copies as a Windows program reads them and full screen in Xvfb,
# files held by another program, the zip, and the message box of a start without a console.
# One Wine prefix is made before them and its server stopped after them.
set(OLT_WINDOWS_TESTS ${CMAKE_CURRENT_LIST_DIR})
add_test(NAME windows_wine_prefix COMMAND bash ${OLT_WINDOWS_TESTS}/wine_prefix.sh up)
add_test(NAME windows_wine_down COMMAND bash ${OLT_WINDOWS_TESTS}/wine_prefix.sh down)
set_tests_properties(windows_wine_prefix PROPERTIES FIXTURES_SETUP wine)
set_tests_properties(windows_wine_down PROPERTIES FIXTURES_CLEANUP wine)

add_test(NAME windows_unit_test COMMAND bash ${OLT_WINDOWS_TESTS}/unit_test.sh)
add_test(NAME windows_zip_test COMMAND bash ${OLT_WINDOWS_TESTS}/zip_test.sh $<TARGET_FILE:olt>)
add_test(NAME windows_console_companion_test COMMAND bash
         ${OLT_WINDOWS_TESTS}/console_companion_test.sh $<TARGET_FILE:olt>)
add_test(NAME windows_console_output_test COMMAND bash
         ${OLT_WINDOWS_TESTS}/console_output_test.sh $<TARGET_FILE:olt>)
add_test(NAME windows_file_in_use_test COMMAND bash ${OLT_WINDOWS_TESTS}/file_in_use_test.sh)
add_test(NAME windows_clipboard_crlf_test COMMAND bash
         ${OLT_WINDOWS_TESTS}/clipboard_crlf_test.sh $<TARGET_FILE:olt>)
add_test(NAME windows_message_box_test COMMAND bash ${OLT_WINDOWS_TESTS}/message_box_test.sh
                                               $<TARGET_FILE:olt>)
set(OLT_WINDOWS_TESTS_OF_THE_PROGRAM docs_test exit_status_test real_window_test
    fullscreen_test write_failure_test key_file_test window_clipboard_test same_file_test)
set(OLT_WINDOWS_SUITE windows_unit_test windows_zip_test windows_message_box_test
    windows_console_companion_test windows_console_output_test windows_file_in_use_test
    windows_clipboard_crlf_test)
foreach(name ${OLT_WINDOWS_TESTS_OF_THE_PROGRAM})
  add_test(NAME windows_${name} COMMAND bash ${OLT_WINDOWS_TESTS}/under_wine.sh
                                        ${CMAKE_CURRENT_LIST_DIR}/../${name}.sh)
  list(APPEND OLT_WINDOWS_SUITE windows_${name})
endforeach()
set_tests_properties(${OLT_WINDOWS_SUITE} PROPERTIES FIXTURES_REQUIRED wine)
set_tests_properties(windows_wine_prefix windows_wine_down ${OLT_WINDOWS_SUITE} PROPERTIES
  LABELS windows SKIP_RETURN_CODE 77)
