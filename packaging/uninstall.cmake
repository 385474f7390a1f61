# Removes what an install put in place: run with -DRECORD=install_record.txt
# (packaging/install_record.cmake writes it; $ZEPH_INSTALL_RECORD, when set,
# names another). Every file (or link) the record lists goes; then each
# folder that the install made goes too, deepest first, when it is empty.
# A folder that was there before the install stays, empty or not.
#
# A file that belongs to an installed Debian package stays: an install with
# the package's /usr paths may have written over it, and it is the
# package's to remove.
find_program(DPKG_QUERY dpkg-query)
if(DEFINED ENV{ZEPH_INSTALL_RECORD})
  set(RECORD "$ENV{ZEPH_INSTALL_RECORD}")
endif()
if(NOT EXISTS "${RECORD}")
  message(FATAL_ERROR "uninstall: no ${RECORD}; nothing has been installed from this tree")
endif()
file(STRINGS "${RECORD}" lines)
set(files)
set(made)
foreach(line ${lines})
  if(line MATCHES "^F (.+)$")
    list(APPEND files "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^D (.+)$")
    list(APPEND made "${CMAKE_MATCH_1}")
  endif()
endforeach()

foreach(path ${files})
  if(DPKG_QUERY AND (EXISTS "${path}" OR IS_SYMLINK "${path}"))
    # dpkg knows a file by the name its package gave it: with /usr merged,
    # /usr/bin/ls is the package's /bin/ls, so each name it has is asked.
    file(REAL_PATH "${path}" real)
    set(names "${path}" "${real}")
    foreach(name "${path}" "${real}")
      if(name MATCHES "^/usr(/.*)$")
        list(APPEND names "${CMAKE_MATCH_1}")
      endif()
    endforeach()
    list(REMOVE_DUPLICATES names)
    set(owner "")
    foreach(name ${names})
      execute_process(COMMAND ${DPKG_QUERY} -S "${name}" RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_QUIET
                      OUTPUT_STRIP_TRAILING_WHITESPACE)
      if(rc EQUAL 0)
        set(owner "${out}")
        break()
      endif()
    endforeach()
    if(owner)
      message(STATUS "Keeping ${path}, which belongs to an installed package (${owner})")
      continue()
    endif()
  endif()
  if(EXISTS "${path}" OR IS_SYMLINK "${path}")
    message(STATUS "Removing ${path}")
    file(REMOVE "${path}")
    if(EXISTS "${path}" OR IS_SYMLINK "${path}")
      message(FATAL_ERROR "uninstall: cannot remove ${path}")
    endif()
  endif()
endforeach()

# The folders the install made, the deepest first (a longer path cannot be
# the parent of a shorter one).
set(keyed)
foreach(folder ${made})
  string(LENGTH "${folder}" n)
  math(EXPR key "100000 + ${n}")
  list(APPEND keyed "${key} ${folder}")
endforeach()
list(SORT keyed ORDER DESCENDING)
foreach(entry ${keyed})
  string(REGEX REPLACE "^[0-9]+ " "" folder "${entry}")
  if(IS_DIRECTORY "${folder}" AND NOT IS_SYMLINK "${folder}")
    file(GLOB left LIST_DIRECTORIES true "${folder}/*" "${folder}/.*")
    if(NOT left)
      message(STATUS "Removing ${folder}")
      file(REMOVE_RECURSE "${folder}")
    endif()
  endif()
endforeach()
file(REMOVE "${RECORD}")
