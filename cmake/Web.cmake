# The browser build, configured by `make web` with emcmake:
#   WS_WEB_PREFIX   the libraries built for WebAssembly from Debian's sources (tools/web/setup.sh)
#   WS_NATIVE_BUILD the desktop build, whose generated content (sounds, icons, baked navigation) the
#                   site ships: the generators are desktop programs.
# It defines the targets the desktop build finds on the system under the same names, so the
# engine's and the game's libraries are declared once, in CMakeLists.txt.
set(WS_WEB_PREFIX "" CACHE PATH "Libraries built for WebAssembly")
set(WS_NATIVE_BUILD "" CACHE PATH "The desktop build whose generated content the site ships")
foreach(lib SDL2 BulletDynamics BulletCollision LinearMath Recast Detour DetourCrowd nettle)
  if(NOT EXISTS "${WS_WEB_PREFIX}/lib/lib${lib}.a")
    message(FATAL_ERROR "WS_WEB_PREFIX (${WS_WEB_PREFIX}) has no lib${lib}.a: run `make web`, which builds it")
  endif()
endforeach()

# Header-only libraries come from the desktop's Debian packages, one folder each (never all of
# /usr/include, whose C library is not the browser's).
set(WS_WEB_HOST_INCLUDE ${CMAKE_BINARY_DIR}/host-include)
file(MAKE_DIRECTORY ${WS_WEB_HOST_INCLUDE})
foreach(dir nlohmann glm CLI spdlog fmt stb)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing: run `make deps`")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${WS_WEB_HOST_INCLUDE}/${dir} SYMBOLIC)
endforeach()

function(ws_web_import name)
  cmake_parse_arguments(arg "" "" "INCLUDE;LIBS;DEFINES;OPTIONS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  if(arg_INCLUDE)
    set_target_properties(${name} PROPERTIES INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${arg_INCLUDE}"
                                             INTERFACE_INCLUDE_DIRECTORIES "${arg_INCLUDE}")
  endif()
  set(libs)
  foreach(lib IN LISTS arg_LIBS)
    list(APPEND libs ${WS_WEB_PREFIX}/lib/lib${lib}.a)
  endforeach()
  set_target_properties(${name} PROPERTIES INTERFACE_LINK_LIBRARIES "${libs};${arg_OPTIONS}"
                                           INTERFACE_COMPILE_DEFINITIONS "${arg_DEFINES}")
endfunction()

ws_web_import(glm::glm INCLUDE ${WS_WEB_HOST_INCLUDE})
ws_web_import(nlohmann_json::nlohmann_json INCLUDE ${WS_WEB_HOST_INCLUDE})
ws_web_import(CLI11::CLI11 INCLUDE ${WS_WEB_HOST_INCLUDE})
# spdlog and fmt as headers only: no compiled copy of them is built for the browser.
ws_web_import(spdlog::spdlog INCLUDE ${WS_WEB_HOST_INCLUDE} DEFINES SPDLOG_FMT_EXTERNAL FMT_HEADER_ONLY)
ws_web_import(Threads::Threads)
ws_web_import(PkgConfig::SDL2 INCLUDE ${WS_WEB_PREFIX}/include LIBS SDL2)
ws_web_import(PkgConfig::EPOXY)
ws_web_import(PkgConfig::BULLET INCLUDE ${WS_WEB_PREFIX}/include/bullet LIBS BulletDynamics BulletCollision LinearMath)
ws_web_import(recast INCLUDE ${WS_WEB_PREFIX}/include/recastnavigation LIBS DetourCrowd Detour Recast)
ws_web_import(PkgConfig::NETTLE INCLUDE ${WS_WEB_PREFIX}/include LIBS nettle)
# stb's code, compiled here (a desktop links Debian's libstb); its headers as the desktop has them.
add_library(ws_web_stb STATIC ${CMAKE_SOURCE_DIR}/src/platform/web/StbCode.c)
target_include_directories(ws_web_stb SYSTEM PUBLIC ${WS_WEB_HOST_INCLUDE} ${WS_WEB_HOST_INCLUDE}/stb)
ws_web_import(PkgConfig::STB)
set_property(TARGET PkgConfig::STB PROPERTY INTERFACE_LINK_LIBRARIES ws_web_stb)
# The browser's own OpenAL (over Web Audio); sounds are read by a small reader of WAV and Ogg
# Vorbis (stb_vorbis) that stands in for the calls the game makes of libsndfile.
ws_web_import(PkgConfig::OPENAL OPTIONS -lopenal)
ws_web_import(PkgConfig::SNDFILE INCLUDE ${CMAKE_SOURCE_DIR}/src/platform/audio/web)

# JavaScript-emulated exceptions: the game's content errors are exceptions.
add_compile_options(-fexceptions)
# Its C++ library has coroutines under their experimental names only (see Routine.h).
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>)
add_link_options(-fexceptions)

# The page: the executable as script and wasm, its content as one preloaded data file, the page
# itself, the service worker that keeps it offline, the manifest and icons. Written to site/.
function(ws_web_site target)
  target_sources(ws_audio PRIVATE ${CMAKE_SOURCE_DIR}/src/platform/audio/web/WebSoundFile.cpp)
  set_source_files_properties(${CMAKE_SOURCE_DIR}/src/platform/core/Paths.cpp PROPERTIES COMPILE_DEFINITIONS
    "WS_ASSETS_DIR=\"/game/assets\";WS_GENERATED_DIR=\"/game/generated\"")
  target_compile_options(ws_app PRIVATE -include ${CMAKE_SOURCE_DIR}/src/platform/web/WebCompat.h)
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
  target_link_options(${target} PRIVATE
    -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sTOTAL_STACK=2097152
    -sFORCE_FILESYSTEM=1 -lidbfs.js -sEXIT_RUNTIME=0 -sENVIRONMENT=web
    -sEXPORTED_RUNTIME_METHODS=[FS,IDBFS,addRunDependency,removeRunDependency]
   )
  set(site ${CMAKE_BINARY_DIR}/site)
  add_custom_target(web_site ALL
    COMMAND python3 ${CMAKE_SOURCE_DIR}/tools/web/make_site.py
            --page ${CMAKE_SOURCE_DIR}/src/platform/web
            --program $<TARGET_FILE:${target}>
            --assets ${WS_ASSETS_DIR}
            --generated ${WS_NATIVE_BUILD}/generated
            --site ${site}
    DEPENDS ${target}
    COMMENT "Writing the site to ${site}"
    VERBATIM)
endfunction()
