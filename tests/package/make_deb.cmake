# The package tests' fixture: makes the Debian package of this tree with
# CPack, afresh. Run with -DCPACK= -DCONFIG=CPackConfig.cmake -DOUT=folder -DDEB=file.
file(REMOVE "${DEB}")
execute_process(COMMAND "${CPACK}" -G DEB -B "${OUT}" --config "${CONFIG}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT EXISTS "${DEB}")
  message(FATAL_ERROR "cpack did not make ${DEB}")
endif()
