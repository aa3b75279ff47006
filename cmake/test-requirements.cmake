# quorvane_test_requires(TEST [PROGRAMS NAME...] [PYTHON_MODULES NAME...]
#                        [GSTREAMER_ELEMENTS NAME...] [FILES PATH...])
# A test that needs programs on PATH, modules of Debian's python3, GStreamer
# elements (as python3's GStreamer bindings find them) or files runs only
# where all of them are present. Elsewhere
# CTest lists it as disabled ("Not Run"), and configuring says what it
# lacks. What was missing is looked for again at every configure, which
# scripts/build runs each time.
function(quorvane_test_requires test)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "PROGRAMS;PYTHON_MODULES;GSTREAMER_ELEMENTS;FILES")
  set(missing "")
  foreach(program IN LISTS arg_PROGRAMS)
    find_program(QUORVANE_PROGRAM_${program} NAMES ${program})
    if(NOT QUORVANE_PROGRAM_${program})
      list(APPEND missing ${program})
    endif()
  endforeach()
  foreach(module IN LISTS arg_PYTHON_MODULES)
    execute_process(COMMAND /usr/bin/python3 -c "import ${module}"
                    RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
    if(NOT status EQUAL 0)
      list(APPEND missing "python3's ${module}")
    endif()
  endforeach()
  if(arg_GSTREAMER_ELEMENTS)
    execute_process(
      COMMAND /usr/bin/python3 -c [=[
import sys, gi
gi.require_version("Gst", "1.0")
from gi.repository import Gst
Gst.init(None)
print(";".join(e for e in sys.argv[1:] if not Gst.ElementFactory.find(e)), end="")
]=] ${arg_GSTREAMER_ELEMENTS}
      RESULT_VARIABLE status OUTPUT_VARIABLE lacking ERROR_QUIET)
    if(NOT status EQUAL 0)
      set(lacking ${arg_GSTREAMER_ELEMENTS})
    endif()
    foreach(element IN LISTS lacking)
      list(APPEND missing "GStreamer's ${element}")
    endforeach()
  endif()
  foreach(file IN LISTS arg_FILES)
    if(NOT EXISTS ${file})
      list(APPEND missing ${file})
    endif()
  endforeach()
  if(missing)
    list(JOIN missing ", " missing)
    message(STATUS "Test ${test} disabled, for want of: ${missing}")
    set_tests_properties(${test} PROPERTIES DISABLED TRUE)
  endif()
endfunction()
