# Makes a few sounds twice into folders of their own and fails unless both runs wrote the same
# bytes: a build of the game's content is reproducible.
#   cmake -DGENERATOR=<sound_generator> -DWORK=<folder> -P SameBytes.cmake
set(names UIClick Shot_Rifle Deer_Hurt)
file(REMOVE_RECURSE ${WORK})
foreach(run a b)
  execute_process(COMMAND ${GENERATOR} ${WORK}/${run} ${names} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "sound_generator failed making ${names} in ${WORK}/${run}")
  endif()
endforeach()
foreach(name ${names})
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/a/${name}.ogg ${WORK}/b/${name}.ogg
                  RESULT_VARIABLE differ)
  if(differ)
    message(FATAL_ERROR "${name}.ogg differs between two runs of the sound generator (${WORK})")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
