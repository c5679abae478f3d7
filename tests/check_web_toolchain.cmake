# Fails on library features the browser toolchain (emscripten 3.1.6, libc++ of LLVM 14) does not
# have, so the page keeps building though the test suite never builds it:
#   cmake -DROOT=<source tree> -P <this>
# Floating-point std::from_chars is missing too but cannot be told from the integer one by text:
# parse floats with ParseFloat (platform/math/parse_float.h).
set(missing
  "std::bit_cast" "use BitCast (platform/math/bit_cast.h)"
  "std::jthread" "use std::thread with a stop flag"
  "std::stop_token" "use std::thread with a stop flag"
  "std::format[(<]" "use fmt::format"
  "#[ \t]*include[ \t]*<(format|stop_token|source_location|expected)>" "not in this standard library"
  "#[ \t]*include[ \t]*<coroutine>" "include platform/sequence/coroutine.h")
file(GLOB_RECURSE sources ${ROOT}/src/*.h ${ROOT}/src/*.cpp ${ROOT}/app/*.h ${ROOT}/app/*.cpp)
set(found "")
list(LENGTH missing count)
math(EXPR last "${count} - 1")
foreach(f ${sources})
  file(RELATIVE_PATH rel ${ROOT} ${f})
  foreach(i RANGE 0 ${last} 2)
    list(GET missing ${i} pattern)
    math(EXPR hint_at "${i} + 1")
    list(GET missing ${hint_at} hint)
    # The shim itself picks the header the toolchain has.
    if(rel STREQUAL "src/platform/sequence/coroutine.h" AND pattern MATCHES "coroutine")
      continue()
    endif()
    file(STRINGS ${f} lines REGEX "${pattern}")
    foreach(line ${lines})
      # Comments may name them.
      if(NOT line MATCHES "^[ \t]*//")
        list(APPEND found "${rel}: ${line}  (${hint})")
      endif()
    endforeach()
  endforeach()
endforeach()
if(found)
  string(REPLACE ";" "\n" found "${found}")
  message(FATAL_ERROR "The browser build's standard library lacks:\n${found}")
endif()
