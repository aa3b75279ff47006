# The fonts that go with the program for the web, cut at build time with
# fonttools' pyftsubset to the characters that the window can show: the CJK
# face of the captions (WenQuanYi Micro Hei) and the count labels' metric
# stand-in for Arial (Liberation Sans), with their licences.
#
# quorvane_cut_fonts(OUTPUT_DIR) sets QUORVANE_CUT_FONTS to the two cut
# files, wqy-microhei.ttf and LiberationSans-Regular.ttf, made in OUTPUT_DIR
# from the window's sources.
# QUORVANE_CAN_CUT_FONTS tells whether the tool and both fonts are there.
find_program(PYFTSUBSET pyftsubset)
find_package(Python3 COMPONENTS Interpreter)
find_file(QUORVANE_CJK_FONT wqy-microhei.ttc
  PATHS /usr/share/fonts/truetype/wqy NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
find_file(QUORVANE_ARIAL_STAND_IN LiberationSans-Regular.ttf
  PATHS /usr/share/fonts/truetype/liberation /usr/share/fonts/truetype/liberation2
  NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(PYFTSUBSET AND Python3_Interpreter_FOUND AND QUORVANE_CJK_FONT AND QUORVANE_ARIAL_STAND_IN)
  set(QUORVANE_CAN_CUT_FONTS ON)
else()
  set(QUORVANE_CAN_CUT_FONTS OFF)
endif()

function(quorvane_cut_fonts dir)
  # The sources that hold every text the window shows.
  set(sources
    ${PROJECT_SOURCE_DIR}/app/baccarat_app.cpp
    ${PROJECT_SOURCE_DIR}/record/shape_counts.cpp
    ${PROJECT_SOURCE_DIR}/road/bead_canvas.cpp)
  set(characters ${dir}/window-characters.txt)
  add_custom_command(OUTPUT ${characters}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/app/web/window_characters.py
            ${characters} ${sources}
    DEPENDS ${sources} ${PROJECT_SOURCE_DIR}/app/web/window_characters.py
    COMMENT "Gathering the characters that the window can show"
    VERBATIM)
  # No hinting, no glyph names, no layout features beyond the defaults:
  # Qt's web platform draws with FreeType at the screen's own resolution.
  set(options --layout-features=* --no-hinting --desubroutinize --name-IDs=*
              --name-languages=* --notdef-outline --drop-tables+=DSIG,FFTM)
  set(cjk ${dir}/wqy-microhei.ttf)
  set(latin ${dir}/LiberationSans-Regular.ttf)
  add_custom_command(OUTPUT ${cjk}
    COMMAND ${PYFTSUBSET} ${QUORVANE_CJK_FONT} --font-number=0 --text-file=${characters}
            ${options} --output-file=${cjk}
    DEPENDS ${characters} ${QUORVANE_CJK_FONT}
    COMMENT "Cutting WenQuanYi Micro Hei to the window's characters"
    VERBATIM)
  add_custom_command(OUTPUT ${latin}
    COMMAND ${PYFTSUBSET} ${QUORVANE_ARIAL_STAND_IN} --text-file=${characters}
            ${options} --output-file=${latin}
    DEPENDS ${characters} ${QUORVANE_ARIAL_STAND_IN}
    COMMENT "Cutting Liberation Sans to the window's characters"
    VERBATIM)
  set(QUORVANE_CUT_FONTS ${cjk} ${latin} PARENT_SCOPE)
endfunction()
