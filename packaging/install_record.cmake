# What an install wrote, for the uninstall target: run at the start of the
# install (zeph_record_step "begin") and at its end ("end"), from the install
# rules of the top folder; zeph_build_dir is the build tree.
#
# At the start, every folder that the install's destinations need and that
# is not there yet is noted: those are the folders this install creates, and
# the only ones that the uninstall may remove. At the end the files written
# and those folders go to the record, build/install_record.txt, or to the
# file that $ZEPH_INSTALL_RECORD names (a test's install keeps its record
# out of the build tree). The install of a package (CPack, which installs
# under _CPack_Packages/) keeps none. Neither leaves a change in CMake's own
# install_manifest.txt of the build tree.
set(zeph_record_root "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
if(DEFINED ENV{ZEPH_INSTALL_RECORD})
  set(zeph_record "$ENV{ZEPH_INSTALL_RECORD}")
elseif(zeph_record_root MATCHES "/_CPack_Packages/")
  set(zeph_record "")
else()
  set(zeph_record "${zeph_build_dir}/install_record.txt")
endif()

if(zeph_record_step STREQUAL "begin")
  # The destinations, as the generated install scripts name them.
  file(GLOB_RECURSE zeph_scripts "${zeph_build_dir}/cmake_install.cmake")
  set(zeph_destinations)
  foreach(script ${zeph_scripts})
    if(script MATCHES "/_CPack_Packages/")
      continue()
    endif()
    file(STRINGS "${script}" lines REGEX "DESTINATION \"")
    foreach(line ${lines})
      if(line MATCHES "DESTINATION \"([^\"]*)\"")
        string(REPLACE "\${CMAKE_INSTALL_PREFIX}" "${CMAKE_INSTALL_PREFIX}" dest "${CMAKE_MATCH_1}")
        list(APPEND zeph_destinations "$ENV{DESTDIR}${dest}")
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES zeph_destinations)
  set(zeph_new_folders)
  foreach(folder ${zeph_destinations})
    while(NOT IS_DIRECTORY "${folder}" AND NOT folder STREQUAL "/" AND NOT folder STREQUAL "")
      list(APPEND zeph_new_folders "${folder}")
      get_filename_component(folder "${folder}" DIRECTORY)
    endwhile()
  endforeach()
  list(REMOVE_DUPLICATES zeph_new_folders)
  # CMake's manifest as it was, to be written back at the end.
  set(zeph_old_manifest "${zeph_build_dir}/install_manifest.txt")
  set(zeph_keep_manifest FALSE)
  set(zeph_old_manifest_files)
  if(NOT zeph_record STREQUAL "${zeph_build_dir}/install_record.txt")
    set(zeph_keep_manifest TRUE)
    if(EXISTS "${zeph_old_manifest}")
      file(STRINGS "${zeph_old_manifest}" zeph_old_manifest_files)
    endif()
  endif()
  return()
endif()

# The end: the files this install wrote, and the folders it made.
if(zeph_record)
  set(text "# zeph install record: F a file written, D a folder made\n")
  foreach(f ${CMAKE_INSTALL_MANIFEST_FILES})
    string(APPEND text "F ${f}\n")
  endforeach()
  foreach(d ${zeph_new_folders})
    if(IS_DIRECTORY "${d}")
      string(APPEND text "D ${d}\n")
    endif()
  endforeach()
  file(WRITE "${zeph_record}" "${text}")
endif()
# CMake writes its manifest right after this: an install that is not the
# build tree's own gives it the old list back.
if(zeph_keep_manifest)
  set(CMAKE_INSTALL_MANIFEST_FILES ${zeph_old_manifest_files})
endif()
