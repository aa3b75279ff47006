# Run by CPack for each package, once it has gathered the files and before it
# packs them: signs quorvane.exe when a certificate is given (sign-file),
# puts README.txt beside it in the zip, with Windows line ends, and writes
# for the installer what its uninstaller removes.
set(dir ${CPACK_TEMPORARY_INSTALL_DIRECTORY})
execute_process(COMMAND bash ${CPACK_QUORVANE_SIGN_SCRIPT} ${dir}/quorvane.exe
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "signing quorvane.exe failed")
endif()
if(CPACK_GENERATOR STREQUAL "ZIP")
  configure_file(${CPACK_QUORVANE_ZIP_README} ${dir}/README.txt @ONLY NEWLINE_STYLE WIN32)
endif()
# The uninstaller removes the files it installed and then their folders,
# deepest first, listed in order of their names: CPack's own list
# (CPACK_NSIS_DELETE_FILES) follows the order in which the file system lists
# a folder, so installers of the same files would differ.
if(CPACK_GENERATOR STREQUAL "NSIS")
  file(GLOB_RECURSE files RELATIVE ${dir} ${dir}/*)
  file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE ${dir} ${dir}/*)
  set(folders ${entries})
  list(REMOVE_ITEM folders ${files})
  list(SORT folders ORDER DESCENDING)
  set(removals "")
  foreach(file IN LISTS files)
    string(REPLACE "/" "\\" file ${file})
    string(APPEND removals "  Delete \"$INSTDIR\\${file}\"\n")
  endforeach()
  foreach(folder IN LISTS folders)
    string(REPLACE "/" "\\" folder ${folder})
    string(APPEND removals "  RMDir \"$INSTDIR\\${folder}\"\n")
  endforeach()
  file(WRITE ${CPACK_TOPLEVEL_DIRECTORY}/uninstalled-files.nsh "${removals}")
endif()
