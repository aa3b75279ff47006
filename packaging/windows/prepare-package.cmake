# Run by CPack for each package, once it has gathered the files and before it
# packs them: signs quorvane.exe when a certificate is given (sign-file), and
# puts README.txt beside it in the zip, with Windows line ends.
set(dir ${CPACK_TEMPORARY_INSTALL_DIRECTORY})
execute_process(COMMAND bash ${CPACK_QUORVANE_SIGN_SCRIPT} ${dir}/quorvane.exe
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "signing quorvane.exe failed")
endif()
if(CPACK_GENERATOR STREQUAL "ZIP")
  configure_file(${CPACK_QUORVANE_ZIP_README} ${dir}/README.txt @ONLY NEWLINE_STYLE WIN32)
endif()
