# Animal icons: a generator made and run by the build paints every kind's model (from its
# template under Resources/Npc) into generated/Resources/Icon/<Icon>.png; the game's own icon (the
# deer) for its window beside them, and for the desktop at every size under generated/hicolor.
file(GLOB WS_ICON_GENERATOR_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/icons/*.cpp)
add_executable(icon_generator ${WS_ICON_GENERATOR_SOURCES})
target_compile_options(icon_generator PRIVATE ${WS_WARNINGS} -O2)
target_link_libraries(icon_generator PRIVATE ws_render)

set(WS_ICONS_DIR ${WS_GENERATED_DIR}/Resources/Icon)
set(WS_THEME_ICONS_DIR ${WS_GENERATED_DIR}/hicolor)
set(WS_ICONS_STAMP ${CMAKE_CURRENT_BINARY_DIR}/icons.stamp)
file(GLOB WS_ICON_INPUTS CONFIGURE_DEPENDS ${WS_ASSETS_DIR}/Resources/Npc/*.json)
add_custom_command(
  OUTPUT ${WS_ICONS_STAMP}
  COMMAND icon_generator ${WS_ASSETS_DIR}/Resources ${WS_ICONS_DIR} ${WS_THEME_ICONS_DIR}
  COMMAND ${CMAKE_COMMAND} -E touch ${WS_ICONS_STAMP}
  DEPENDS icon_generator ${WS_ICON_INPUTS} ${WS_ASSETS_DIR}/Resources/AssetsBundle/Data.json
  COMMENT "Painting the animal icons into ${WS_ICONS_DIR}"
  VERBATIM)
add_custom_target(generated_icons DEPENDS ${WS_ICONS_STAMP})
add_dependencies(generated_assets generated_icons)
