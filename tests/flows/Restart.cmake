# A game that is closed and started again: the first run plays from a fresh start; the record it
# leaves is given coins and a solution ticket and set back to level 2; the second run finds it and
# spends them.
set(data ${WORK}/restart-data)
file(REMOVE_RECURSE ${data})
execute_process(COMMAND ${PLAYER} --data-dir ${data} ${FLOWS}/play-loop.play RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the first run failed")
endif()
set(record ${data}/Datastores/GameDb.xml)
file(READ ${record} text)
string(REGEX REPLACE "<totalCoinsEarned>[0-9]+</totalCoinsEarned>"
       "<totalCoinsEarned>100</totalCoinsEarned>" text "${text}")
string(REGEX REPLACE "<numOfSolutionRemain>[0-9]+</numOfSolutionRemain>"
       "<numOfSolutionRemain>1</numOfSolutionRemain>" text "${text}")
# Back to the newest level 2, where clues and solutions are sold.
string(REGEX REPLACE "<curStageNum>[0-9]+</curStageNum>" "<curStageNum>2</curStageNum>" text
       "${text}")
string(REGEX REPLACE "<highestStageNum>[0-9]+</highestStageNum>"
       "<highestStageNum>2</highestStageNum>" text "${text}")
file(WRITE ${record} "${text}")
execute_process(COMMAND ${PLAYER} --data-dir ${data} ${FLOWS}/after-restart.play
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the run after the restart failed")
endif()
