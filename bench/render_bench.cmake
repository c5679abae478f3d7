# A rendered frame under the software GL driver: its own executable, since it needs the SDL and GL
# backends that the game benchmarks do not link. Runs without a display (SDL's offscreen driver).
add_executable(zeno_render_bench ${CMAKE_CURRENT_SOURCE_DIR}/render_bench.cpp)
target_link_libraries(zeno_render_bench PRIVATE zeno_backend_sdl zeno_backend_gl zeno_platform benchmark::benchmark)

# The real race, loaded and played as a player starts it, drawn frame by frame.
add_executable(zeno_render_race_bench ${CMAKE_CURRENT_SOURCE_DIR}/render_bench_race.cpp)
target_link_libraries(zeno_render_race_bench PRIVATE zeno_game zeno_backend_sdl zeno_backend_gl zeno_platform
  benchmark::benchmark)

# The shop at 720 × 1280: opening it with the whole catalogue and scrolling the rider tab.
add_executable(zeno_render_shop_bench ${CMAKE_CURRENT_SOURCE_DIR}/render_bench_shop.cpp)
target_link_libraries(zeno_render_shop_bench PRIVATE zeno_game zeno_backend_sdl zeno_backend_gl zeno_platform
  benchmark::benchmark)
