# Checks the interface that the executable and the display module share:
# 1. the interface id is made from host/host_module.h and the layer's
#    headers it includes, directly or through another, and from nothing else;
# 2. those headers are the few this rule names (the table, USER's driver,
#    the input and accessible model whose types the table takes, GDI's
#    devices and print jobs, the API's types and virtual keys): a header
#    that the table starts to include makes the interface larger, and is
#    added here on purpose or not at all;
# 3. the module's sources include no other header of the layer, directly or
#    through another (besides the module's own, host/gtk/).
#   cmake -DSRC=win16 source dir -DLIST=file of the id's headers -P module_interface.cmake
cmake_minimum_required(VERSION 3.25)
set(allowed host/host_module.h user/driver.h user/input.h user/accessible.h gdi/device.h gdi/print_job.h
    include/win16/types.h include/win16/keys.h)
file(STRINGS "${LIST}" hashed)

# The layer's headers that FILES include, directly or through another; the
# module's own (host/gtk/) are followed but not given.
function(layer_headers out)
  set(pending ${ARGN})
  set(seen "")
  set(found "")
  while(pending)
    list(POP_FRONT pending file)
    if(file IN_LIST seen)
      continue()
    endif()
    list(APPEND seen "${file}")
    if(file MATCHES "\\.h$" AND NOT file MATCHES "^host/gtk/")
      list(APPEND found "${file}")
    endif()
    file(STRINGS "${SRC}/${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"")
    foreach(line ${includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]+\"([^\"]+)\".*" "\\1" name "${line}")
      foreach(candidate "${name}" "include/${name}")
        if(EXISTS "${SRC}/${candidate}")
          list(APPEND pending "${candidate}")
          break()
        endif()
      endforeach()
    endforeach()
  endwhile()
  list(SORT found)
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

set(problems "")
layer_headers(interface host/host_module.h)
list(SORT hashed)
if(NOT interface STREQUAL hashed)
  list(JOIN interface " " a)
  list(JOIN hashed " " b)
  string(APPEND problems "the interface id is made from [${b}], but host/host_module.h includes [${a}]\n")
endif()
foreach(h ${interface})
  if(NOT h IN_LIST allowed)
    string(APPEND problems "host/host_module.h includes ${h}, which the module's interface does not take "
                           "(tests/build_rules/module_interface.cmake names the headers it may)\n")
  endif()
endforeach()

file(GLOB sources RELATIVE "${SRC}" "${SRC}/host/gtk/*.cpp" "${SRC}/host/gtk/*.h")
foreach(s ${sources})
  layer_headers(shared "${s}")
  foreach(h ${shared})
    if(NOT h IN_LIST interface)
      string(APPEND problems "the module's ${s} includes ${h}, which is not part of the interface it shares "
                             "with the executable (host/host_module.h and what it includes)\n")
    endif()
  endforeach()
endforeach()

if(problems)
  message(FATAL_ERROR "${problems}")
endif()
list(LENGTH interface count)
message(STATUS "the module shares ${count} headers of the layer with the executable, and the interface id is made from them")
