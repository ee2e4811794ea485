# CPack's post-build step: packaging/finish_debs.sh over the packages it wrote.
execute_process(COMMAND bash ${CPACK_OLT_FINISH_DEBS} ${CPACK_OLT_SOURCE_DIR} ${CPACK_PACKAGE_FILES}
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "finish_debs.sh failed on ${CPACK_PACKAGE_FILES}")
endif()
