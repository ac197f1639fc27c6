# Compiles and links with Debian's flags for a package, every hardening option on (fortified
# functions, stack protection, read-only relocations bound at start), as dpkg-buildflags gives them.
find_program(WS_DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)
function(ws_debian_flags var kind)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all ${WS_DPKG_BUILDFLAGS} --get ${kind}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  set(${var} "${flags}" PARENT_SCOPE)
endfunction()
ws_debian_flags(WS_DEB_CPPFLAGS CPPFLAGS)
ws_debian_flags(WS_DEB_CFLAGS CFLAGS)
ws_debian_flags(WS_DEB_CXXFLAGS CXXFLAGS)
ws_debian_flags(WS_DEB_LDFLAGS LDFLAGS)
string(APPEND CMAKE_C_FLAGS " ${WS_DEB_CFLAGS} ${WS_DEB_CPPFLAGS}")
string(APPEND CMAKE_CXX_FLAGS " ${WS_DEB_CXXFLAGS} ${WS_DEB_CPPFLAGS}")
string(APPEND CMAKE_EXE_LINKER_FLAGS " ${WS_DEB_LDFLAGS}")
