# Where the Windows build finds what runs beside its programs: Qt's DLLs and
# plugins, from the Qt found for this build, and the compiler's runtime DLLs,
# which the programs and Qt both link.
get_target_property(qt_core_dll Qt6::Core IMPORTED_LOCATION_RELEASE)
get_filename_component(QUORVANE_QT_BIN ${qt_core_dll} DIRECTORY)
get_filename_component(QUORVANE_QT_PREFIX ${QUORVANE_QT_BIN} DIRECTORY)

set(QUORVANE_RUNTIME_DLLS)
foreach(name libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${name}
    OUTPUT_VARIABLE dll OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE ${dll})
    message(FATAL_ERROR "${CMAKE_CXX_COMPILER} does not know where ${name} is")
  endif()
  cmake_path(NORMAL_PATH dll)
  list(APPEND QUORVANE_RUNTIME_DLLS ${dll})
endforeach()
