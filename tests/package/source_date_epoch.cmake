# The time that a package's files and archives carry: SOURCE_DATE_EPOCH when
# the caller sets it, else the last commit's time, else (a tree outside git)
# the time of the top CMakeLists.txt.
function(zeph_source_date_epoch src out)
  if(DEFINED ENV{SOURCE_DATE_EPOCH} AND NOT "$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
    set(${out} "$ENV{SOURCE_DATE_EPOCH}" PARENT_SCOPE)
    return()
  endif()
  execute_process(COMMAND git -C "${src}" log -1 --format=%ct OUTPUT_VARIABLE t
                  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0 OR NOT t MATCHES "^[0-9]+$")
    file(TIMESTAMP "${src}/CMakeLists.txt" t "%s" UTC)
  endif()
  set(${out} "${t}" PARENT_SCOPE)
endfunction()
