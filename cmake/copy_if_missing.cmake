# cmake -DSOURCE=... -DTARGET=... -P copy_if_missing.cmake
# Keeps an operator's edited copy: the template only seeds a missing file.
if(NOT EXISTS "${TARGET}")
  configure_file("${SOURCE}" "${TARGET}" COPYONLY)
endif()
