# An installed game runs from anywhere: install into a fresh prefix, then play the first flow with
# the installed player from the filesystem root, so that nothing is found through the build tree.
set(prefix ${WORK}/install-prefix)
file(REMOVE_RECURSE ${prefix})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix}
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the install failed")
endif()
foreach(file bin/wimbly bin/wimbly-play bin/wimbly-server share/applications/wimbly.desktop
             share/icons/hicolor/scalable/apps/wimbly.svg share/doc/wimbly/LICENSE
             share/doc/wimbly/NOTICES.md share/wimbly/assets/Prefabs/Scenes/Start.xml)
    if(NOT EXISTS ${prefix}/${file})
        message(FATAL_ERROR "${file} is not installed")
    endif()
endforeach()
execute_process(COMMAND ${prefix}/bin/wimbly-play --data-dir ${WORK}/install-data ${SCRIPT}
                WORKING_DIRECTORY / RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the installed game did not play")
endif()
