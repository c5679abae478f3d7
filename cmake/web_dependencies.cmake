# The browser build's libraries. Emscripten brings OpenAL and WebGL2 (through the GLES3 headers);
# the header-only libraries come from the same Debian packages as the native build, seen through a
# folder of links so the host's own C headers never reach the WebAssembly compiler; Bullet is
# compiled from Debian's source package (scripts/build-web.sh fetches it). Nothing is downloaded
# at build time.
set(ZENO_WEB_BULLET_DIR "${PROJECT_SOURCE_DIR}/build/web-deps/bullet" CACHE PATH
  "Unpacked source of Debian's bullet package")
if(NOT EXISTS ${ZENO_WEB_BULLET_DIR}/src/btBulletDynamicsAll.cpp)
  message(FATAL_ERROR "No Bullet source in ${ZENO_WEB_BULLET_DIR}: run scripts/build-web.sh, which fetches it")
endif()

set(web_include ${PROJECT_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${web_include})
foreach(header_dir nlohmann glm fmt spdlog CLI)
  if(NOT EXISTS /usr/include/${header_dir})
    message(FATAL_ERROR "/usr/include/${header_dir} is missing: run scripts/setup.sh")
  endif()
  file(CREATE_LINK /usr/include/${header_dir} ${web_include}/${header_dir} SYMBOLIC)
endforeach()

function(zeno_web_headers name)
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${name} SYSTEM INTERFACE ${web_include})
endfunction()
zeno_web_headers(nlohmann_json::nlohmann_json)
zeno_web_headers(glm::glm)
zeno_web_headers(CLI11::CLI11)
zeno_web_headers(fmt::fmt)
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY)
zeno_web_headers(spdlog::spdlog)
target_compile_definitions(spdlog::spdlog INTERFACE SPDLOG_HEADER_ONLY SPDLOG_FMT_EXTERNAL
  SPDLOG_NO_THREAD_ID)
target_link_libraries(spdlog::spdlog INTERFACE fmt::fmt)

# The page keeps exceptions (a broken save is caught, not fatal), with WebAssembly's own.
target_compile_options(zeno_settings INTERFACE -fwasm-exceptions)
target_link_options(zeno_settings INTERFACE -fwasm-exceptions)

# Emscripten's own: linking with these flags is all WebGL2 and OpenAL take.
add_library(PkgConfig::GLESV2 INTERFACE IMPORTED GLOBAL)
target_link_options(PkgConfig::GLESV2 INTERFACE -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
add_library(PkgConfig::OPENAL INTERFACE IMPORTED GLOBAL)
target_link_options(PkgConfig::OPENAL INTERFACE -lopenal)
# No fontconfig in a page: the font is packed with the assets.
add_library(PkgConfig::FONTCONFIG INTERFACE IMPORTED GLOBAL)

# Bullet in single precision, as Debian builds it, from its three unity sources.
add_library(zeno_web_bullet STATIC
  ${ZENO_WEB_BULLET_DIR}/src/btLinearMathAll.cpp
  ${ZENO_WEB_BULLET_DIR}/src/btBulletCollisionAll.cpp
  ${ZENO_WEB_BULLET_DIR}/src/btBulletDynamicsAll.cpp)
target_include_directories(zeno_web_bullet SYSTEM PUBLIC ${ZENO_WEB_BULLET_DIR}/src)
target_compile_options(zeno_web_bullet PRIVATE -w -ffp-contract=off -fwasm-exceptions)
add_library(PkgConfig::BULLET ALIAS zeno_web_bullet)
