# The settings across a restart: the first run switches the English variant, music, sound and
# vibration; the second finds them so. Vibration lives in the preferences, not the record.
set(data ${WORK}/settings-data)
file(REMOVE_RECURSE ${data})
execute_process(COMMAND ${PLAYER} --data-dir ${data} ${FLOWS}/settings/before.play
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the first run failed")
endif()
file(READ ${data}/Preferences.json prefs)
if(NOT prefs MATCHES "\"vibrateStatus\": *0")
    message(FATAL_ERROR "vibration was not switched off: ${prefs}")
endif()
execute_process(COMMAND ${PLAYER} --data-dir ${data} ${FLOWS}/settings/after.play
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the run after the restart failed")
endif()
file(READ ${data}/Preferences.json prefs)
if(NOT prefs MATCHES "\"vibrateStatus\": *0")
    message(FATAL_ERROR "vibration did not stay off after the restart: ${prefs}")
endif()
