# Run by cpack once it has made the package (CPACK_POST_BUILD_SCRIPTS).
# cpack's own Installed-Size counts a stripped program twice and every
# directory as 4 KiB; this writes the size as dpkg-gencontrol counts it (each
# regular file or symbolic link in whole KiB rounded up, one KiB for every
# other entry, the top directory included) and has dpkg-deb build the package
# again from the same files.
cmake_policy(SET CMP0009 NEW)  # GLOB_RECURSE lists a symbolic link, never follows it

function(pasmir_installed_size tree result)
  file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE ${tree} ${tree}/*)
  set(kib 1)
  foreach(entry IN LISTS entries)
    if(entry MATCHES "^DEBIAN(/|$)")
      continue()
    endif()
    set(path ${tree}/${entry})
    if(IS_SYMLINK ${path})
      file(READ_SYMLINK ${path} target)
      string(LENGTH "${target}" bytes)
    elseif(IS_DIRECTORY ${path})
      set(bytes 1)
    else()
      file(SIZE ${path} bytes)
    endif()
    math(EXPR kib "${kib} + (${bytes} + 1023) / 1024")
  endforeach()
  set(${result} ${kib} PARENT_SCOPE)
endfunction()

foreach(deb IN LISTS CPACK_PACKAGE_FILES)
  if(NOT deb MATCHES "\\.deb$")
    continue()
  endif()
  set(tree ${deb}.contents)
  file(REMOVE_RECURSE ${tree})
  execute_process(COMMAND dpkg-deb --raw-extract ${deb} ${tree} COMMAND_ERROR_IS_FATAL ANY)
  pasmir_installed_size(${tree} kib)
  file(READ ${tree}/DEBIAN/control control)
  string(REGEX REPLACE "\nInstalled-Size: [0-9]+\n" "\nInstalled-Size: ${kib}\n" control "${control}")
  file(WRITE ${tree}/DEBIAN/control "${control}")
  execute_process(COMMAND dpkg-deb --root-owner-group --build ${tree} ${deb}
                  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE ${tree})
endforeach()
