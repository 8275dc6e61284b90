# Plays a world list drawn twice: once with the pictures made ahead as the window game makes them
# (the next room read and its pictures made while the hero reaches an exit sign or an iris
# closes), once with every picture made on its first draw, and checks that each room's shot, the
# frame once its opening iris has gone, is the same bytes in both, and that at least LEAST rooms
# were shot.
# Called as: cmake -DWALKTHROUGH=<walkthrough> -DLIST=<world list> -DDIR=<folder> -DLEAST=<n> -P this
file(REMOVE_RECURSE ${DIR})
foreach(run ahead on_use)
  file(MAKE_DIRECTORY ${DIR}/${run})
  set(args world --shots ${DIR}/${run})
  if(run STREQUAL "on_use")
    list(APPEND args --pictures-on-use)
  endif()
  execute_process(COMMAND ${WALKTHROUGH} ${args} ${LIST} RESULT_VARIABLE result OUTPUT_VARIABLE output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the ${run} run failed (${result}):\n${output}")
  endif()
  file(GLOB shots_${run} RELATIVE ${DIR}/${run} ${DIR}/${run}/*.png)
  list(SORT shots_${run})
endforeach()
if(NOT shots_ahead STREQUAL shots_on_use)
  message(FATAL_ERROR "the runs shot other rooms:\n${shots_ahead}\n${shots_on_use}")
endif()
list(LENGTH shots_ahead count)
if(count LESS LEAST)
  message(FATAL_ERROR "only ${count} rooms were shot: ${shots_ahead}")
endif()
foreach(shot ${shots_ahead})
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${DIR}/ahead/${shot} ${DIR}/on_use/${shot}
                  RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    message(FATAL_ERROR "${shot} differs between the run that made its pictures ahead and the one that made them on use")
  endif()
endforeach()
message(STATUS "${count} rooms shot alike")
