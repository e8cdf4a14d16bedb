# Music: the game's own pieces, rendered by tools/music and encoded by sox into
# <program folder>/music/, with the playlist game.m3u. Made again when the synthesizer changes.
set(LV_MUSIC_SCRIPT ${PROJECT_SOURCE_DIR}/tools/music/make_music.sh)
set(LV_MUSIC_PIECES 01-scramble 02-low-clouds 03-flak 04-tailwind 05-last-stand)
set(LV_MUSIC_OUTPUTS ${LV_PROGRAM_DIR}/music/game.m3u)
foreach(piece ${LV_MUSIC_PIECES})
  list(APPEND LV_MUSIC_OUTPUTS ${LV_PROGRAM_DIR}/music/${piece}.ogg)
endforeach()

add_custom_command(OUTPUT ${LV_MUSIC_OUTPUTS}
  COMMAND sh ${LV_MUSIC_SCRIPT} $<TARGET_FILE:lonevector-music> ${LV_PROGRAM_DIR}/music
  DEPENDS lonevector-music ${LV_MUSIC_SCRIPT}
  COMMENT "Rendering the game's music")
add_custom_target(lonevector_music_content DEPENDS ${LV_MUSIC_OUTPUTS})
add_dependencies(lonevector_content lonevector_music_content)
