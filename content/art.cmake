# Art: SVG sources, rendered by the game at the screen's pixel density.
file(GLOB LV_ART_FILES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/art/*.svg ${CMAKE_CURRENT_SOURCE_DIR}/art/*.png)
set(LV_ART_OUTPUTS)
foreach(file ${LV_ART_FILES})
  get_filename_component(name ${file} NAME)
  add_custom_command(OUTPUT ${LV_PROGRAM_DIR}/art/${name}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${file} ${LV_PROGRAM_DIR}/art/${name}
    DEPENDS ${file})
  list(APPEND LV_ART_OUTPUTS ${LV_PROGRAM_DIR}/art/${name})
endforeach()
add_custom_target(lonevector_art DEPENDS ${LV_ART_OUTPUTS})
add_dependencies(lonevector_content lonevector_art)
