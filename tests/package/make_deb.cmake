# The package tests' fixture: makes the Debian package of this tree with
# CPack, afresh. Run with -DCPACK= -DCONFIG=CPackConfig.cmake -DOUT=folder
# -DDEB=file -DSRC=source-folder. The package's times are those of the last
# commit (SOURCE_DATE_EPOCH, as scripts/package.sh sets it), so that two runs
# make the same bytes.
include(${CMAKE_CURRENT_LIST_DIR}/source_date_epoch.cmake)
zeph_source_date_epoch("${SRC}" epoch)
set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
file(REMOVE "${DEB}")
execute_process(COMMAND "${CPACK}" -G DEB -B "${OUT}" --config "${CONFIG}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT EXISTS "${DEB}")
  message(FATAL_ERROR "cpack did not make ${DEB}")
endif()
