# The page: zenorally.html, .js, .wasm and .data (the assets and the font, packed).
set(ZENO_WEB_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf CACHE FILEPATH "The font packed with the page")
if(NOT EXISTS ${ZENO_WEB_FONT})
  message(FATAL_ERROR "${ZENO_WEB_FONT} is missing: run scripts/setup.sh")
endif()
set(web_dir ${CMAKE_CURRENT_SOURCE_DIR}/web)
add_executable(zenorally web_main.cpp)
set_target_properties(zenorally PROPERTIES SUFFIX ".html")
target_link_libraries(zenorally PRIVATE zeno_launch zeno_game zeno_backend_web zeno_backend_openal)
target_link_options(zenorally PRIVATE
  --shell-file ${web_dir}/shell.html
  --pre-js ${web_dir}/pre.js
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets"
  "SHELL:--preload-file ${ZENO_WEB_FONT}@/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
  -lidbfs.js
  -sFORCE_FILESYSTEM=1
  # This emscripten's HTML minifier step is broken; the page is small anyway.
  -sMINIFY_HTML=0
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=128MB
  -sENVIRONMENT=web,node
  -sEXPORTED_RUNTIME_METHODS=FS,ccall,UTF8ToString)
# The packed assets are read at link time: a changed asset relinks the page.
file(GLOB_RECURSE web_assets CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/*)
set_property(TARGET zenorally APPEND PROPERTY LINK_DEPENDS ${web_dir}/shell.html ${web_dir}/pre.js ${web_assets})
