# Read by CPack for each generator: the installer is
# quorvane-<version>-win64-setup.exe, the zip quorvane-<version>-win64.zip.
if(CPACK_GENERATOR STREQUAL "NSIS")
  set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_FILE_NAME}-setup")
endif()
# The zip holds the program's folder's contents, with quorvane.exe at its
# top: Windows' "Extract All" already makes a folder named after the zip.
if(CPACK_GENERATOR STREQUAL "ZIP")
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
endif()
