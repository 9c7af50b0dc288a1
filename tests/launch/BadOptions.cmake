# Bad options and settings files, given to the programs from outside: each is refused at once with
# one line and exit 2 (a settings file that is a device, a pipe, a folder or larger than any real
# one included, which the game once read for ever), every option is listed in --help, and the
# fault runs do as many actions as asked.
set(work ${WORK}/bad-options)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work}/folder)
execute_process(COMMAND mkfifo ${work}/pipe RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cannot make a named pipe")
endif()
string(REPEAT "{}                                                              " 70000 large)
file(WRITE ${work}/large.json "${large}")

# Refused within seconds, with exit 2 and one line that holds `says`.
function(expect_refused says)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE result ERROR_VARIABLE error OUTPUT_QUIET
                    TIMEOUT 20)
    string(STRIP "${error}" line)
    if(NOT result STREQUAL "2" OR line MATCHES "\n" OR NOT line MATCHES "${says}")
        message(SEND_ERROR "${ARGN}: exit ${result} and \"${error}\", not one line of \"${says}\"")
    endif()
endfunction()

foreach(settings /dev/zero ${work}/pipe ${work}/folder ${work}/large.json)
    expect_refused("cannot be read: it is" ${GAME} --data-dir ${work}/data --settings ${settings})
endforeach()
# An empty argument survives only through a shell.
expect_refused("--data-dir: the folder name is empty" sh -c "exec \"$0\" --data-dir ''" ${GAME})
expect_refused("--data-dir: the folder name is empty" sh -c "exec \"$0\" --data-dir '' -"
               ${PLAYER})

foreach(arguments "damage;--rounds;abc" "damage;--rounds;0" "kill-saves;--rounds;-3"
                  "monkey;--actions;1.5" "monkey;--levels;0,x" "monkey;--levels;51"
                  "replies;--stall;nan" "replies;--stall;0" "damage;--nosuch;3"
                  "stages;--skus;023,x" "stages;--actions;0" "leave;--skus;../023"
                  "leave;--rounds;0" "leave;--share;4/3" "stages;--share;0/2")
    expect_refused("^wimbly-fault: " ${FAULT} ${arguments})
endforeach()
foreach(arguments "--rounds;abc" "--rounds;0" "--still;NOSUCH" "--still;001;more")
    expect_refused("^wimbly-bench: " ${BENCH} ${arguments})
endforeach()

# Every option of every subcommand, and ours beside the benchmark library's.
function(expect_help_lists program)
    execute_process(COMMAND ${program} --help RESULT_VARIABLE result OUTPUT_VARIABLE help)
    foreach(option IN LISTS ARGN)
        if(NOT result EQUAL 0 OR NOT help MATCHES "${option}")
            message(SEND_ERROR "${program} --help does not list ${option}:\n${help}")
        endif()
    endforeach()
endfunction()
expect_help_lists(${FAULT} --seed --verbose --actions --levels --rounds --stall --skus --share --scripts)
expect_help_lists(${BENCH} --rounds --still --help --benchmark_filter)

execute_process(COMMAND ${FAULT} monkey --actions 5 --levels 0,3 RESULT_VARIABLE result
                OUTPUT_VARIABLE done)
if(NOT result EQUAL 0 OR NOT done MATCHES "^monkey: 5 actions from 2 levels")
    message(SEND_ERROR "monkey --actions 5 did not do 5 actions: ${done}")
endif()
execute_process(COMMAND ${FAULT} stages --actions 5 --skus 023,040 RESULT_VARIABLE result
                OUTPUT_VARIABLE done)
if(NOT result EQUAL 0 OR NOT done MATCHES "^stages: 2 stages, 10 actions")
    message(SEND_ERROR "stages --actions 5 did not do 5 actions on each stage: ${done}")
endif()
