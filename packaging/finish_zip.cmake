# CPack's post-build step for the Windows zip: packaging/finish_zip.sh over it.
execute_process(COMMAND bash ${CPACK_OLT_SOURCE_DIR}/packaging/finish_zip.sh ${CPACK_OLT_SOURCE_DIR}
                        ${CPACK_OLT_STRIP} ${CPACK_PACKAGE_FILES} RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "finish_zip.sh failed on ${CPACK_PACKAGE_FILES}")
endif()
