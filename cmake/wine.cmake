# For a build for Windows made on Linux: the test programs run under Wine
# (wine-run, made here), and their GoogleTest cases are listed when CTest
# runs, not while building, so that building needs no Wine.
find_program(WINE wine REQUIRED)

set(wine_path)
foreach(dll ${QUORVANE_QT_BIN}/Qt6Core.dll ${QUORVANE_RUNTIME_DLLS})
  get_filename_component(dir ${dll} DIRECTORY)
  string(REPLACE "/" "\\" dir "Z:${dir}")
  list(APPEND wine_path ${dir})
endforeach()
list(REMOVE_DUPLICATES wine_path)
list(JOIN wine_path ";" wine_path)
set(wine_prefix ${CMAKE_BINARY_DIR}/wine-prefix)

configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.in ${CMAKE_BINARY_DIR}/wine-run @ONLY
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                   WORLD_READ WORLD_EXECUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run)
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
