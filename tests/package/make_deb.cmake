# The package tests' fixture: makes the Debian package of this tree with
# CPack, afresh. Run with -DCPACK= -DCONFIG=CPackConfig.cmake -DOUT=folder
# -DDEB=file -DSRC=source-folder. The package's times are those of the last
# commit (SOURCE_DATE_EPOCH, as scripts/package.sh sets it), so that two runs
# make the same bytes.
# The package's install must leave the build tree's own install record and
# manifest as they were (an uninstall after it removes what the user
# installed, not the package's /usr paths).
get_filename_component(build "${CONFIG}" DIRECTORY)
# The build tree's install manifest and record, as one text.
function(install_lists build out)
  set(lists "")
  foreach(f install_manifest.txt install_record.txt)
    set(text "")
    if(EXISTS "${build}/${f}")
      file(STRINGS "${build}/${f}" text)
    endif()
    string(APPEND lists "${f}: ${text}\n")
  endforeach()
  set(${out} "${lists}" PARENT_SCOPE)
endfunction()
install_lists("${build}" kept)
include(${CMAKE_CURRENT_LIST_DIR}/source_date_epoch.cmake)
zeph_source_date_epoch("${SRC}" epoch)
set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
file(REMOVE "${DEB}")
execute_process(COMMAND "${CPACK}" -G DEB -B "${OUT}" --config "${CONFIG}" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT EXISTS "${DEB}")
  message(FATAL_ERROR "cpack did not make ${DEB}")
endif()
install_lists("${build}" now)
if(NOT now STREQUAL kept)
  message(FATAL_ERROR "making the package changed the install record or manifest of ${build}")
endif()
