# Project-wide compile settings applied through zeno_settings, an interface target every target links.
add_library(zeno_settings INTERFACE)
target_compile_options(zeno_settings INTERFACE -Wall -Wextra -Wpedantic -Wshadow
  # Bit-identical races on every machine: no fused multiply-add contraction.
  -ffp-contract=off)
if(ZENO_WERROR)
  target_compile_options(zeno_settings INTERFACE -Werror)
endif()
if(ZENO_SANITIZE)
  target_compile_options(zeno_settings INTERFACE -fsanitize=address,undefined -fno-sanitize-recover=all
    -fno-omit-frame-pointer)
  target_link_options(zeno_settings INTERFACE -fsanitize=address,undefined -fno-sanitize-recover=all)
endif()
