# Sounds: every recording of tools/voices/lines.txt, spoken by espeak-ng and shaped by sox into
# <program folder>/sound/. Made again only when the lines or the script change.
set(LV_VOICE_LINES ${PROJECT_SOURCE_DIR}/tools/voices/lines.txt)
set(LV_VOICE_SCRIPT ${PROJECT_SOURCE_DIR}/tools/voices/make_voices.sh)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${LV_VOICE_LINES})

# A recording line starts with its path under sound/ ("argh1.wav | hero | ...").
file(STRINGS ${LV_VOICE_LINES} LV_VOICE_RECORDINGS REGEX "^[a-z0-9/]+\\.wav *\\|")
set(LV_VOICE_OUTPUTS)
foreach(line ${LV_VOICE_RECORDINGS})
  string(REGEX REPLACE " *\\|.*$" "" path "${line}")
  list(APPEND LV_VOICE_OUTPUTS ${LV_PROGRAM_DIR}/sound/${path})
endforeach()

add_custom_command(OUTPUT ${LV_VOICE_OUTPUTS}
  COMMAND sh ${LV_VOICE_SCRIPT} ${LV_VOICE_LINES} ${LV_PROGRAM_DIR}/sound
  DEPENDS ${LV_VOICE_LINES} ${LV_VOICE_SCRIPT}
  COMMENT "Recording the game's voices")
add_custom_target(lonevector_sound_content DEPENDS ${LV_VOICE_OUTPUTS})
add_dependencies(lonevector_content lonevector_sound_content)
