# arcade.dat: the campaign text compiled by the level tool into the program folder.
set(LV_CAMPAIGN_TEXT ${CMAKE_CURRENT_SOURCE_DIR}/levels/campaign.txt)
add_custom_command(OUTPUT ${LV_PROGRAM_DIR}/arcade.dat
  COMMAND arcade-dat compile ${LV_CAMPAIGN_TEXT} ${LV_PROGRAM_DIR}/arcade.dat
  DEPENDS ${LV_CAMPAIGN_TEXT} arcade-dat
  COMMENT "Compiling the campaign into arcade.dat")
add_custom_target(lonevector_levels_content DEPENDS ${LV_PROGRAM_DIR}/arcade.dat)
add_dependencies(lonevector_content lonevector_levels_content)
