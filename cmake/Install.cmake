# `cmake --install build --prefix DIR` lays the game out as a desktop package: the programs in
# bin/, the assets where the game looks for them (share/wimbly/assets, found from the program's
# own place, so the game runs from anywhere), a launcher, an icon and the licence notices.
include(GNUInstallDirs)

install(TARGETS wimbly wimbly-play wimbly-server RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${WIMBLY_ASSET_BUILD_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/wimbly/assets)
install(FILES ${CMAKE_SOURCE_DIR}/dist/wimbly.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/dist/wimbly.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_SOURCE_DIR}/NOTICES.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
