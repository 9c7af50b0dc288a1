# The like page needs a configuration that gives a question a like link; a fresh data folder is
# given one for question 1 ("088") before the game first starts.
set(data ${WORK}/like-data)
file(REMOVE_RECURSE ${data})
file(WRITE ${data}/ZuRemote/RemoteConfig.xml [=[<?xml version="1.0" encoding="utf-8"?>
<RemoteConfig>
  <StageRemoteData>
    <StageRemote>
      <sku>088</sku>
      <likeUrl>https://example.org/questions/088</likeUrl>
    </StageRemote>
  </StageRemoteData>
</RemoteConfig>
]=])
execute_process(COMMAND ${PLAYER} --data-dir ${data} ${FLOWS}/like-page.script
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the like-page flow failed")
endif()
