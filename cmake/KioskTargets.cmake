# Shared compile settings and source discovery for the layer libraries.

# The warning set of a strict Qt project; the presets turn warnings into errors (KIOSK_WERROR).
option(KIOSK_WERROR "Treat compiler warnings as errors" OFF)
function(kiosk_compile_options target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                           -Wold-style-cast -Woverloaded-virtual -Wformat=2)
  if(KIOSK_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# The product's own code: no Qt keywords that clash with other libraries, no implicit text-to-URL.
function(kiosk_product_definitions target)
  target_compile_definitions(${target} PRIVATE QT_NO_KEYWORDS QT_NO_URL_CAST_FROM_STRING)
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

# Every layer shares the include root src/, so the compiler cannot keep a layer from including the
# ones above it: the build checks each layer's includes against its own folders and those of the
# layers it links.
function(kiosk_check_layering name sources allowed)
  set(stamp "${CMAKE_CURRENT_BINARY_DIR}/${name}_layering.stamp")
  set(listed "${CMAKE_CURRENT_BINARY_DIR}/${name}_layering_sources.txt")
  file(WRITE "${listed}" "${sources}")
  add_custom_command(OUTPUT "${stamp}"
    COMMAND ${CMAKE_COMMAND} -DLIBRARY=${name} "-DSOURCE_ROOT=${CMAKE_SOURCE_DIR}/src" "-DALLOWED=${allowed}"
            "-DSOURCE_LIST=${listed}" "-DSTAMP=${stamp}" -P "${CMAKE_SOURCE_DIR}/cmake/check_layering.cmake"
    DEPENDS ${sources} "${CMAKE_SOURCE_DIR}/cmake/check_layering.cmake"
    COMMENT "Checking the includes of ${name}"
    VERBATIM)
  add_custom_target(${name}_layering DEPENDS "${stamp}")
  add_dependencies(${name} ${name}_layering)
endfunction()

function(kiosk_layer_library name)
  cmake_parse_arguments(ARG "" "PRECOMPILED" "FOLDERS;DEPENDS" ${ARGN})
  kiosk_collect_sources(sources ${ARG_FOLDERS})
  add_library(${name} STATIC ${sources})
  if(ARG_PRECOMPILED)
    target_precompile_headers(${name} PRIVATE ${KIOSK_PCH_${ARG_PRECOMPILED}})
  endif()
  kiosk_rerun_moc_on_new_files(${name} "${sources}")
  target_include_directories(${name} PUBLIC "${CMAKE_SOURCE_DIR}/src")
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  kiosk_compile_options(${name})
  kiosk_product_definitions(${name})

  set(reachable ${ARG_FOLDERS})
  foreach(dependency IN LISTS ARG_DEPENDS)
    get_property(below GLOBAL PROPERTY KIOSK_LAYER_REACHES_${dependency})
    list(APPEND reachable ${below})
  endforeach()
  list(REMOVE_DUPLICATES reachable)
  set_property(GLOBAL PROPERTY KIOSK_LAYER_REACHES_${name} "${reachable}")
  kiosk_check_layering(${name} "${sources}" "${reachable}")
endfunction()

# Precompiled headers: the Qt and standard headers that most sources of a kind include, parsed once
# per target instead of once per source. Each list adds to the one before it.
set(KIOSK_PCH_BASE <algorithm> <chrono> <functional> <memory> <optional> <utility>
    <QByteArray> <QHash> <QList> <QMap> <QObject> <QPointer> <QString> <QStringList> <QCoro/QCoroTask>)
set(KIOSK_PCH_DOMAIN ${KIOSK_PCH_BASE} <QDateTime> <QJsonArray> <QJsonDocument> <QJsonObject> <QJsonValue>
    <QTimeZone> <QUrl>)
set(KIOSK_PCH_CORE ${KIOSK_PCH_DOMAIN} <QTimer> <QNetworkAccessManager> <QNetworkReply>)
set(KIOSK_PCH_WIDGETS ${KIOSK_PCH_DOMAIN} <QTimer> <QWidget> <QLabel> <QBoxLayout> <QPainter> <QScrollArea>)
set(KIOSK_PCH_UI ${KIOSK_PCH_WIDGETS} <QNetworkAccessManager> <QNetworkReply>)
set(KIOSK_PCH_TESTS ${KIOSK_PCH_UI} <QTest> <QSignalSpy>)

# A part of the program whose libraries the first page does not need, in a module of its own that the
# program loads from beside it when it is first needed (loadProgramModule). It binds only to its own
# libraries and shows nothing but its root object, so none of its names can meet the program's.
#   kiosk_program_module(<name> FOLDERS <its folders> INCLUDES <folders whose headers it may use>
#                        DEPENDS <libraries>)
function(kiosk_program_module name)
  cmake_parse_arguments(ARG "" "" "FOLDERS;INCLUDES;DEPENDS" ${ARGN})
  kiosk_collect_sources(sources ${ARG_FOLDERS})
  add_library(${name} MODULE ${sources})
  kiosk_rerun_moc_on_new_files(${name} "${sources}")
  set_target_properties(${name} PROPERTIES PREFIX "" CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}/src")
  target_link_libraries(${name} PRIVATE ${ARG_DEPENDS})
  # The sanitizers' runtime is the program's, so only a plain build can check this at link time.
  if(NOT KIOSK_FUZZ)
    target_link_options(${name} PRIVATE -Wl,--no-undefined)
  endif()
  kiosk_compile_options(${name})
  kiosk_product_definitions(${name})
  kiosk_check_layering(${name} "${sources}" "${ARG_FOLDERS};${ARG_INCLUDES}")
  set_property(GLOBAL APPEND PROPERTY KIOSK_PROGRAM_MODULES ${name})
endfunction()

# A program kept in `folder` finds the program modules beside it: they are built there, or copied
# there once for every program of that folder.
function(kiosk_modules_beside target folder)
  get_property(modules GLOBAL PROPERTY KIOSK_PROGRAM_MODULES)
  add_dependencies(${target} ${modules})
  if(folder STREQUAL "${CMAKE_BINARY_DIR}/src")
    return()
  endif()
  string(MD5 key "${folder}")
  set(copies kiosk_modules_${key})
  if(NOT TARGET ${copies})
    set(outputs)
    foreach(module IN LISTS modules)
      list(APPEND outputs "${folder}/${module}.so")
      add_custom_command(OUTPUT "${folder}/${module}.so"
        COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:${module}> "${folder}/${module}.so"
        DEPENDS ${module}
        VERBATIM)
    endforeach()
    add_custom_target(${copies} DEPENDS ${outputs})
  endif()
  add_dependencies(${target} ${copies})
endfunction()
