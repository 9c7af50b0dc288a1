# Plays one stage's script, tests/stages/<sku>.play, on its own stage in every language, each
# with a seed of its own: a script must not lean on what one seed happens to deal.
set(failed "")
set(seeds 1 2 3)
foreach(language en-US en-GB zh-TW)
    list(POP_FRONT seeds seed)
    execute_process(COMMAND ${PLAYER} --language ${language} --seed ${seed} --stage ${SKU}
                            ${SCRIPT}
                    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT result EQUAL 0)
        message("${SKU} (${language}, seed ${seed}): ${output}")
        list(APPEND failed "${language} (seed ${seed})")
    endif()
endforeach()
if(failed)
    message(FATAL_ERROR "The script of ${SKU} fails in: ${failed}")
endif()
