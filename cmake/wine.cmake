# For a build for Windows made on Linux: the test programs run under Wine
# (wine-run, made here), and their GoogleTest cases are listed when CTest
# runs, not while building, so that building needs no Wine.
find_program(WINE wine REQUIRED)

get_target_property(qt_core_dll Qt6::Core IMPORTED_LOCATION_RELEASE)
get_filename_component(qt_bin ${qt_core_dll} DIRECTORY)
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libstdc++-6.dll
  OUTPUT_VARIABLE libstdcxx_dll OUTPUT_STRIP_TRAILING_WHITESPACE)
get_filename_component(gcc_runtime_dir ${libstdcxx_dll} DIRECTORY)
set(wine_path)
foreach(dir ${qt_bin} ${gcc_runtime_dir} /usr/x86_64-w64-mingw32/lib)
  string(REPLACE "/" "\\" dir "Z:${dir}")
  list(APPEND wine_path ${dir})
endforeach()
list(JOIN wine_path ";" wine_path)
set(wine_prefix ${CMAKE_BINARY_DIR}/wine-prefix)

configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.in ${CMAKE_BINARY_DIR}/wine-run @ONLY
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                   WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run)
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
