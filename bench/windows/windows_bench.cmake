# The limit olt.exe is measured against under Wine: its picture on plain Win32 and GDI.
add_executable(gdi_probe ${CMAKE_CURRENT_LIST_DIR}/gdi_probe.cpp)
target_include_directories(gdi_probe PRIVATE ${CMAKE_CURRENT_LIST_DIR}/..)
target_link_libraries(gdi_probe PRIVATE user32 gdi32)
set_target_properties(gdi_probe PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
