# Plays one stage's script, tests/stages/<sku>.play, on its own stage in every language with two
# seeds each, each run with a seed of its own: a script must not lean on what one seed happens to
# deal. Then the stage is left alone, untouched, for 30 s held upright and 30 s more lying face up:
# it must not pass on its own (a wrong answer, such as a clock that runs out, is no pass), or its
# script would prove nothing.
# A sanitised build (SANITIZED) plays the first seed of each language only: the second seeds and
# the stage left alone prove what the optimised build proves as well, and would more than double
# the sanitised run.
set(failed "")
set(seed 0)
foreach(language en-US en-GB zh-TW)
    foreach(round 1 2)
        math(EXPR seed "${seed} + 1")
        if(SANITIZED AND round EQUAL 2)
            continue()
        endif()
        execute_process(COMMAND ${PLAYER} --language ${language} --seed ${seed} --stage ${SKU}
                                ${SCRIPT}
                        RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
        if(NOT result EQUAL 0)
            message("${SKU} (${language}, seed ${seed}): ${output}")
            list(APPEND failed "${language} (seed ${seed})")
        endif()
    endforeach()
endforeach()

if(NOT SANITIZED)
    math(EXPR seed "${seed} + 1")
    set(alone ${WORK}/left-alone-${SKU}.play)
    file(WRITE ${alone} "expect shown \"Stage${SKU}\"\nexpect no right 30\ntilt 0 0 -1\n"
                        "expect no right 30\n")
    execute_process(COMMAND ${PLAYER} --seed ${seed} --stage ${SKU} ${alone}
                    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    file(REMOVE ${alone})
    if(NOT result EQUAL 0)
        message("${SKU} left alone (seed ${seed}): ${output}")
        list(APPEND failed "left alone (seed ${seed})")
    endif()
endif()

if(failed)
    message(FATAL_ERROR "The script of ${SKU} fails in: ${failed}")
endif()
