# Fails when a game source includes an engine backend's header directly, or a layer above its own.
# Every folder of src/ but the platform layer is game code.
file(GLOB game_dirs RELATIVE ${ROOT}/src LIST_DIRECTORIES true ${ROOT}/src/*)
list(REMOVE_ITEM game_dirs platform)
set(bad "")
foreach(dir ${game_dirs})
  if(NOT IS_DIRECTORY ${ROOT}/src/${dir})
    continue()
  endif()
  file(GLOB_RECURSE files ${ROOT}/src/${dir}/*.h ${ROOT}/src/${dir}/*.cpp)
  foreach(f ${files})
    file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](SDL|GL/|GLES|EGL|AL/|bullet|Bullet|bt[A-Z])")
    if(lines)
      list(APPEND bad "${f}: ${lines}")
    endif()
  endforeach()
endforeach()
if(bad)
  string(REPLACE ";" "\n" bad "${bad}")
  message(FATAL_ERROR "Game code includes backend headers:\n${bad}")
endif()

# The host sits on top of the game: nothing below it includes it, and no source of src/ reaches app/.
file(GLOB_RECURSE sources ${ROOT}/src/*.h ${ROOT}/src/*.cpp)
set(above "")
foreach(f ${sources})
  file(RELATIVE_PATH rel ${ROOT}/src ${f})
  set(pattern "^[ \t]*#[ \t]*include[ \t]*\"(game_launcher|launch_options)\\.h\"")
  if(NOT rel MATCHES "^host/")
    set(pattern "^[ \t]*#[ \t]*include[ \t]*\"(host/|game_launcher\\.h|launch_options\\.h)")
  endif()
  file(STRINGS ${f} lines REGEX "${pattern}")
  if(lines)
    list(APPEND above "${f}: ${lines}")
  endif()
endforeach()
if(above)
  string(REPLACE ";" "\n" above "${above}")
  message(FATAL_ERROR "Sources include a layer above their own:\n${above}")
endif()

# The game's own layers, from the ground up: a folder includes only its own level and those below.
# A lower part that needs a higher one asks the scene context through an interface of its own level.
set(levels
  "config|localization"
  "save"
  "registry"
  "session"
  "startup"
  "audio"
  "track"
  "racers"
  "effects|pickups|inventory"
  "screens"
  "shop"
  "content"
  "host")
set(below "")
foreach(f ${sources})
  file(RELATIVE_PATH rel ${ROOT}/src ${f})
  string(REGEX MATCH "^[^/]+" dir "${rel}")
  set(forbidden "")
  set(found OFF)
  foreach(level ${levels})
    if(found)
      if(forbidden STREQUAL "")
        set(forbidden "${level}")
      else()
        set(forbidden "${forbidden}|${level}")
      endif()
    elseif(dir MATCHES "^(${level})$")
      set(found ON)
    endif()
  endforeach()
  if(forbidden STREQUAL "")
    continue()
  endif()
  file(STRINGS ${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"(${forbidden})/")
  if(lines)
    list(APPEND below "${f}: ${lines}")
  endif()
endforeach()
if(below)
  string(REPLACE ";" "\n" below "${below}")
  message(FATAL_ERROR "Sources include a subsystem above their own:\n${below}")
endif()
