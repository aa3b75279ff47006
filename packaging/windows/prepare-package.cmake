# Run by CPack for each package, once it has gathered the files and before it
# packs them: puts README.txt beside quorvane.exe in the zip, with Windows
# line ends.
set(dir ${CPACK_TEMPORARY_INSTALL_DIRECTORY})
if(CPACK_GENERATOR STREQUAL "ZIP")
  configure_file(${CPACK_QUORVANE_ZIP_README} ${dir}/README.txt @ONLY NEWLINE_STYLE WIN32)
endif()
