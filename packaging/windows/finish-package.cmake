# Run by CPack for each package once it has made it: the zip, whose entries
# would carry the files' times, modes and owners in the order the folder
# lists them, is rewritten by Debian's strip-nondeterminism: the entries in
# order of their names, each with the time of the source (SOURCE_DATE_EPOCH,
# which scripts/package-windows sets) and no owner, a program's mode 755 and
# any other file's 644, so that the same files make the same zip whenever,
# wherever and by whom it is made. The installer keeps no file times of its
# own (SetDateSave off in NSIS.template.in).
if(CPACK_GENERATOR STREQUAL "ZIP")
  set(time)
  if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(time --timestamp $ENV{SOURCE_DATE_EPOCH})
  endif()
  foreach(file IN LISTS CPACK_PACKAGE_FILES)
    # The entries' DOS times are local times: taken in UTC.
    execute_process(COMMAND env TZ=UTC ${CPACK_QUORVANE_STRIP_NONDETERMINISM} --type zip ${time}
                            ${file}
                    COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
endif()
