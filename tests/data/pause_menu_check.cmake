# Runs the pause menu's input script in the sandbox room Pause with a fresh save folder and checks
# the options.ini that the pages left behind, byte for byte.
# Called as: cmake -DKAVLIN=<kavlin> -DROOM=<room file> -DINPUT=<script> -DDIR=<folder> -P this
file(REMOVE_RECURSE ${DIR})
file(MAKE_DIRECTORY ${DIR})
execute_process(COMMAND ${KAVLIN} --headless --room-file ${ROOM} --save-dir ${DIR} --input ${INPUT}
                        --steps 440 --screenshot 300:${DIR}/paused.png --dump oPause
                RESULT_VARIABLE result OUTPUT_VARIABLE output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "kavlin failed (${result})")
endif()
if(output MATCHES "oPause id=")
  message(FATAL_ERROR "the menu is still open at the end:\n${output}")
endif()
string(ASCII 13 CR)
set(expected "")
foreach(line
    "[controls]" "left=\"74\"" "right=\"39\"" "up=\"38\"" "down=\"40\"" "fist=\"88\"" "jump=\"90\""
    "run=\"67\"" "special=\"86\"" "crouch_left=\"65\"" "crouch_right=\"68\""
    "[joystick]" "jump=\"32769\"" "fist=\"32771\"" "run=\"32776\"" "special=\"32770\""
    "crouch_left=\"32773\"" "crouch_right=\"32772\""
    "[options]" "volume_music=\"0.55\"" "volume_effects=\"0.50\"" "ting_sound=\"0\"" "talk_sounds=\"0\""
    "win_sound=\"0\"" "fist_sound=\"0\"" "skid_sound=\"1\"" "camera_speed=\"0.06\"" "camera_type=\"0\""
    "fullscreen=\"0\"" "aspectratio=\"1\"" "screensize=\"2\"" "viewbob=\"0\"")
  string(APPEND expected "${line}${CR}\n")
endforeach()
file(WRITE ${DIR}/expected.ini "${expected}")
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${DIR}/options.ini ${DIR}/expected.ini
                RESULT_VARIABLE differs)
if(NOT differs EQUAL 0)
  file(READ ${DIR}/options.ini written)
  message(FATAL_ERROR "options.ini holds:\n${written}\nexpected:\n${expected}")
endif()
