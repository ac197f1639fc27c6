# The sound set: a generator program made and run by the build. It writes every sound the game
# asks for as an Ogg Vorbis file under generated/Resources/Sounds, the same bytes on every run.
file(GLOB WS_SOUND_GENERATOR_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/sounds/*.cpp)
add_executable(sound_generator ${WS_SOUND_GENERATOR_SOURCES})
target_compile_features(sound_generator PRIVATE cxx_std_20)
# Optimised even in debug builds, so making the set stays a matter of seconds.
target_compile_options(sound_generator PRIVATE ${WS_WARNINGS} -O2)
target_link_libraries(sound_generator PRIVATE Threads::Threads PkgConfig::SNDFILE)

set(WS_SOUNDS_DIR ${WS_GENERATED_DIR}/Resources/Sounds)
set(WS_SOUNDS_STAMP ${CMAKE_CURRENT_BINARY_DIR}/sounds.stamp)
add_custom_command(
  OUTPUT ${WS_SOUNDS_STAMP}
  COMMAND sound_generator ${WS_SOUNDS_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${WS_SOUNDS_STAMP}
  DEPENDS sound_generator
  COMMENT "Making the sound set in ${WS_SOUNDS_DIR}"
  VERBATIM)
add_custom_target(generated_sounds DEPENDS ${WS_SOUNDS_STAMP})
add_dependencies(generated_assets generated_sounds)

if(WS_TESTS)
  add_test(NAME SoundGenerator.WritesTheSameBytesOnEveryRun
           COMMAND ${CMAKE_COMMAND} -DGENERATOR=$<TARGET_FILE:sound_generator>
                   -DWORK=${CMAKE_CURRENT_BINARY_DIR}/sounds-twice -P ${CMAKE_CURRENT_SOURCE_DIR}/sounds/SameBytes.cmake)
endif()
