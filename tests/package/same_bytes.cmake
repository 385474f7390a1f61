# Makes the package a second time, by a run of its own (a fresh install into
# CPack's staging folder, a few seconds after the fixture's), and fails
# unless it is byte for byte the fixture's. On a difference it names the
# archive members that differ and the entries of the data whose listing does.
# Run with the arguments of make_deb.cmake, plus -DFIRST=the fixture's .deb.
execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 1.1)  # a later second than the first run's
execute_process(COMMAND ${CMAKE_COMMAND} -DCPACK=${CPACK} -DCONFIG=${CONFIG} -DOUT=${OUT} -DDEB=${DEB} -DSRC=${SRC}
                        -P ${CMAKE_CURRENT_LIST_DIR}/make_deb.cmake RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the second run made no package")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${FIRST}" "${DEB}" RESULT_VARIABLE differ)
if(differ EQUAL 0)
  file(SIZE "${DEB}" size)
  message(STATUS "two runs made the same ${size} bytes")
  return()
endif()
file(SIZE "${FIRST}" size_a)
file(SIZE "${DEB}" size_b)
set(report "\n  sizes: ${size_a} and ${size_b} bytes")
foreach(run a b)
  file(REMOVE_RECURSE "${OUT}/${run}")
  file(MAKE_DIRECTORY "${OUT}/${run}")
endforeach()
# The archive's own member headers (names, times, owners, sizes).
execute_process(COMMAND ar tvO "${FIRST}" OUTPUT_VARIABLE ha ERROR_VARIABLE ha)
execute_process(COMMAND ar tvO "${DEB}" OUTPUT_VARIABLE hb ERROR_VARIABLE hb)
if(NOT ha STREQUAL hb)
  string(APPEND report "\n  the archives' member headers differ:\n${ha}\n${hb}")
endif()
execute_process(COMMAND ar x "${FIRST}" WORKING_DIRECTORY "${OUT}/a")
execute_process(COMMAND ar x "${DEB}" WORKING_DIRECTORY "${OUT}/b")
file(GLOB members RELATIVE "${OUT}/a" "${OUT}/a/*")
foreach(m ${members})
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${OUT}/a/${m}" "${OUT}/b/${m}" RESULT_VARIABLE d)
  if(NOT d EQUAL 0)
    string(APPEND report "\n  ${m} differs")
    if(m MATCHES "^data\\.tar")
      execute_process(COMMAND tar tvf "${OUT}/a/${m}" --full-time OUTPUT_VARIABLE la)
      execute_process(COMMAND tar tvf "${OUT}/b/${m}" --full-time OUTPUT_VARIABLE lb)
      if(NOT la STREQUAL lb)
        string(APPEND report "\n  first run's listing:\n${la}\n  second run's listing:\n${lb}")
      endif()
    endif()
  endif()
endforeach()
# Both packages and the report stay for a look afterwards (a later run of the
# fixture replaces the first one).
file(COPY_FILE "${FIRST}" "${OUT}/first-run.deb")
file(WRITE "${OUT}/difference.txt" "${report}\n")
message(FATAL_ERROR "two runs of the packaging made different files: ${OUT}/first-run.deb and ${DEB}${report}")
