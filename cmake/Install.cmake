# Installed like a Debian game: the executable in games/ with its manual page (made from --help by
# help2man), the menu entry, the icons the build paints and the AppStream description; the content
# under share/wildscope (the game finds it from its own folder, ../share/wildscope). `make package`
# turns the same tree into two packages: wildscope (the game, "game") and wildscope-data (the
# content, the same on every architecture, "data").
include(GNUInstallDirs)
set(WS_PACKAGE_MAINTAINER "Wildscope Developers <developers@wildscope.org>" CACHE STRING
    "Maintainer of the Debian packages (name <address>)")
set(WS_APP_ID org.wildscope.Wildscope)

install(TARGETS wildscope RUNTIME DESTINATION games COMPONENT game)
install(DIRECTORY ${WS_ASSETS_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/wildscope/assets COMPONENT data)
install(DIRECTORY ${WS_GENERATED_DIR}/Resources DESTINATION ${CMAKE_INSTALL_DATADIR}/wildscope/generated
        COMPONENT data)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${WS_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
        COMPONENT game)
install(DIRECTORY ${WS_GENERATED_DIR}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons COMPONENT game)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${WS_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        COMPONENT game)

# The manual page, from the same help text the game prints.
find_program(WS_HELP2MAN help2man)
if(WS_HELP2MAN)
  set(WS_MAN_DIR ${CMAKE_BINARY_DIR}/man)
  add_custom_command(
    OUTPUT ${WS_MAN_DIR}/wildscope.6.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${WS_MAN_DIR}
    COMMAND ${WS_HELP2MAN} --no-info --section=6 --name "first-person hunting game"
            --output=${WS_MAN_DIR}/wildscope.6 $<TARGET_FILE:wildscope>
    COMMAND gzip -9nf ${WS_MAN_DIR}/wildscope.6
    DEPENDS wildscope
    COMMENT "Writing the manual page from wildscope --help"
    VERBATIM)
  add_custom_target(manual ALL DEPENDS ${WS_MAN_DIR}/wildscope.6.gz)
  install(FILES ${WS_MAN_DIR}/wildscope.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT game)
else()
  message(STATUS "No manual page: help2man is not installed")
endif()

# The bash completion, from the same command table as --help.
set(WS_COMPLETION_DIR ${CMAKE_BINARY_DIR}/completion)
add_custom_command(
  OUTPUT ${WS_COMPLETION_DIR}/wildscope
  COMMAND ${CMAKE_COMMAND} -E make_directory ${WS_COMPLETION_DIR}
  COMMAND sh -c "\"$0\" --bash-completion > \"$1\"" $<TARGET_FILE:wildscope> ${WS_COMPLETION_DIR}/wildscope
  DEPENDS wildscope
  COMMENT "Writing the bash completion from wildscope's commands"
  VERBATIM)
add_custom_target(bash_completion ALL DEPENDS ${WS_COMPLETION_DIR}/wildscope)
install(FILES ${WS_COMPLETION_DIR}/wildscope DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
        COMPONENT game)

# Each package's copyright and changelog, as Debian keeps them.
set(WS_DOC_DIR ${CMAKE_BINARY_DIR}/doc)
configure_file(${CMAKE_SOURCE_DIR}/packaging/copyright ${WS_DOC_DIR}/copyright @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog.in ${WS_DOC_DIR}/changelog @ONLY)
add_custom_command(
  OUTPUT ${WS_DOC_DIR}/changelog.gz
  COMMAND gzip -9nkf ${WS_DOC_DIR}/changelog
  DEPENDS ${WS_DOC_DIR}/changelog
  VERBATIM)
add_custom_target(package_docs ALL DEPENDS ${WS_DOC_DIR}/changelog.gz)
install(FILES ${WS_DOC_DIR}/copyright ${WS_DOC_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/wildscope
        COMPONENT game)
install(FILES ${WS_DOC_DIR}/copyright ${WS_DOC_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/wildscope-data
        COMPONENT data)

# What a software centre reads of the game is checked as the tool that reads it checks it.
find_program(WS_APPSTREAMCLI appstreamcli)
if(WS_TESTS AND WS_APPSTREAMCLI)
  add_test(NAME Packaging.TheAppStreamDescriptionIsValid
           COMMAND ${WS_APPSTREAMCLI} validate --no-net ${CMAKE_SOURCE_DIR}/packaging/${WS_APP_ID}.metainfo.xml)
endif()

include(cmake/DebianPackage.cmake)
