# The fail screen, reached as a player reaches it: with no lives left in the record. A fresh run
# leaves a record; it is given 0 lives and then played offline, where Yes revives for coins that
# the free-coins page earns first; and again online at level 5, where only the rewind leads on.
set(data ${WORK}/fail-data)
file(REMOVE_RECURSE ${data})
execute_process(COMMAND ${PLAYER} --data-dir ${data} ${FLOWS}/start.play RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the first run failed")
endif()
set(record ${data}/Datastores/GameDb.xml)
file(READ ${record} fresh)
string(REGEX REPLACE "<lives>[0-9]+</lives>" "<lives>0</lives>" text "${fresh}")
file(WRITE ${record} "${text}")
set(ENV{WIMBLY_OFFLINE} 1)
execute_process(COMMAND ${PLAYER} --data-dir ${data} ${FLOWS}/fail/revive.play
                RESULT_VARIABLE result)
unset(ENV{WIMBLY_OFFLINE})
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the offline revive failed")
endif()

string(REGEX REPLACE "<curStageNum>[0-9]+</curStageNum>" "<curStageNum>5</curStageNum>" text
       "${text}")
string(REGEX REPLACE "<highestStageNum>[0-9]+</highestStageNum>"
       "<highestStageNum>5</highestStageNum>" text "${text}")
file(WRITE ${record} "${text}")
execute_process(COMMAND ${PLAYER} --data-dir ${data} ${FLOWS}/fail/rewind.play
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the online rewind failed")
endif()
