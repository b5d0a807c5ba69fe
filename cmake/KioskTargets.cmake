# Shared compile settings and source discovery for the layer libraries.

function(kiosk_compile_options target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()

# Collects the sources of the given folders below src/, leaving out the other platform's files.
function(kiosk_collect_sources out)
  set(result)
  foreach(folder IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      "${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp"
      "${CMAKE_SOURCE_DIR}/src/${folder}/*.h")
    list(APPEND result ${found})
  endforeach()
  if(WIN32)
    list(FILTER result EXCLUDE REGEX "_linux\\.(cpp|h)$")
  else()
    list(FILTER result EXCLUDE REGEX "_windows\\.(cpp|h)$")
  endif()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# Autogen under Ninja only watches the files it saw last time: when a globbed file list changes, its
# stamp goes, so moc also sees a header that was added since.
function(kiosk_rerun_moc_on_new_files target sources)
  string(SHA256 listed "${sources}")
  if(NOT listed STREQUAL "${KIOSK_LISTED_${target}}")
    file(REMOVE "${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp")
    set(KIOSK_LISTED_${target} "${listed}" CACHE INTERNAL "")
  endif()
endfunction()

function(kiosk_layer_library name)
  cmake_parse_arguments(ARG "" "" "FOLDERS;DEPENDS" ${ARGN})
  kiosk_collect_sources(sources ${ARG_FOLDERS})
  add_library(${name} STATIC ${sources})
  kiosk_rerun_moc_on_new_files(${name} "${sources}")
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}/src")
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  kiosk_compile_options(${name})
endfunction()
