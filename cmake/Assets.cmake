# The game reads its assets from one folder, build/assets: the repository's assets/ copied as they
# are, plus the pictures of the picture set that the templates name ("set:apple"), taken from the
# npm package at build time so that none of them is kept in the repository.
set(WIMBLY_ASSET_BUILD_DIR ${CMAKE_BINARY_DIR}/assets)
file(GLOB_RECURSE wimbly_asset_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
# Tests name pictures of the set too.
file(GLOB_RECURSE wimbly_test_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/*.cpp)
set(wimbly_picture_set ${CMAKE_SOURCE_DIR}/node_modules/@iconify-json/fluent-emoji-flat/icons.json)

find_program(NODE node REQUIRED)
add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/assets.stamp
    COMMAND ${CMAKE_COMMAND} -E copy_directory ${CMAKE_SOURCE_DIR}/assets ${WIMBLY_ASSET_BUILD_DIR}
    COMMAND ${NODE} ${CMAKE_SOURCE_DIR}/tools/extract-pictures.mjs ${wimbly_picture_set}
            ${WIMBLY_ASSET_BUILD_DIR}/pictures/set ${CMAKE_SOURCE_DIR}/assets ${CMAKE_SOURCE_DIR}/tests
    COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/assets.stamp
    DEPENDS ${wimbly_asset_files} ${wimbly_test_sources} ${CMAKE_SOURCE_DIR}/tools/extract-pictures.mjs
    COMMENT "Gathering the assets"
    VERBATIM)
add_custom_target(wimbly_assets ALL DEPENDS ${CMAKE_BINARY_DIR}/assets.stamp)
