# Plays one stage's script, tests/stages/<sku>.play, on its own stage in every language.
set(failed "")
foreach(language en-US en-GB zh-TW)
    execute_process(COMMAND ${PLAYER} --language ${language} --stage ${SKU} ${SCRIPT}
                    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT result EQUAL 0)
        message("${SKU} (${language}): ${output}")
        list(APPEND failed ${language})
    endif()
endforeach()
if(failed)
    message(FATAL_ERROR "The script of ${SKU} fails in: ${failed}")
endif()
