# What a program of this project needs to run in the page, beyond Qt's own
# qt_add_executable for the web: the start-up for the web (web_platform.cpp)
# with the fonts that go with the window, cut as fonts.cmake cuts them, and
# no JavaScript made from strings at run time, so that the page's
# Content-Security-Policy can forbid it. The program and the web
# benchmark's floor both take it, so that the floor starts as the program
# does and draws its Chinese text in the same font.
#
# quorvane_add_web_platform(TARGET) adds them to TARGET.
function(quorvane_add_web_platform target)
  include(${PROJECT_SOURCE_DIR}/app/web/fonts.cmake)
  if(NOT QUORVANE_CAN_CUT_FONTS)
    message(FATAL_ERROR "The web build cuts its fonts with fonttools' pyftsubset from "
      "fonts-wqy-microhei and Liberation Sans: scripts/install-deps web installs them")
  endif()
  target_sources(${target} PRIVATE ${PROJECT_SOURCE_DIR}/app/web/web_platform.cpp)
  set_target_properties(${target} PROPERTIES AUTOMOC ON)
  target_link_options(${target} PRIVATE -sDYNAMIC_EXECUTION=0)
  set(fonts_dir ${CMAKE_CURRENT_BINARY_DIR}/web-fonts)
  quorvane_cut_fonts(${fonts_dir})
  qt_add_resources(${target} web_fonts
    PREFIX /web-fonts
    BASE ${fonts_dir}
    FILES ${QUORVANE_CUT_FONTS})
endfunction()
