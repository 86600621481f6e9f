# Fails when a match-3 source includes a header of a higher layer. Run as a test:
#   cmake -DSOURCE_DIR=<repo> -P cmake/CheckIncludeLayers.cmake
# Layers, lowest first (a folder may include its own layer and those below):
#   1 level     the level data and its files
#   2 combiner  the match rules over a board view
#     model     the engine-free rules model and the recorded turns it replays
#   3 blocks, items, system   the live board: squares, pieces, falls, waits, pool, match finding
#   4 core, targets, gui, bot, sound, map, tutorial   the level around the board: controller,
#                                      targets, board screen, bot, music and sounds, the level map,
#                                      the tutorials
# The enum headers below name states and kinds every layer talks about; anyone may include them.
set(layer_level 1)
set(layer_combiner 2)
set(layer_model 2)
set(layer_blocks 3)
set(layer_items 3)
set(layer_system 3)
set(layer_core 4)
set(layer_targets 4)
set(layer_gui 4)
set(layer_bot 4)
set(layer_sound 4)
set(layer_map 4)
set(layer_tutorial 4)
set(vocabulary "core/GameState.h" "items/ItemsTypes.h" "blocks/SquareTypes.h")

if(NOT SOURCE_DIR)
  message(FATAL_ERROR "CheckIncludeLayers: SOURCE_DIR is not set")
endif()
file(GLOB_RECURSE files "${SOURCE_DIR}/src/match3/*.h" "${SOURCE_DIR}/src/match3/*.cpp")
set(faults "")
foreach(file ${files})
  file(RELATIVE_PATH rel "${SOURCE_DIR}/src/match3" "${file}")
  string(REGEX MATCH "^[^/]+" from "${rel}")
  if(NOT DEFINED layer_${from})
    list(APPEND faults "src/match3/${rel}: folder '${from}' has no layer in cmake/CheckIncludeLayers.cmake")
    continue()
  endif()
  file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"match3/")
  foreach(line ${includes})
    string(REGEX REPLACE ".*\"match3/([^\"]+)\".*" "\\1" header "${line}")
    list(FIND vocabulary "${header}" shared)
    if(NOT shared EQUAL -1)
      continue()
    endif()
    string(REGEX MATCH "^[^/]+" to "${header}")
    if(NOT DEFINED layer_${to})
      list(APPEND faults "src/match3/${rel}: includes match3/${header}, whose folder has no layer")
    elseif(layer_${to} GREATER layer_${from})
      list(APPEND faults "src/match3/${rel}: includes match3/${header}, a layer above ${from}/")
    endif()
  endforeach()
endforeach()
if(faults)
  list(JOIN faults "\n" text)
  message(FATAL_ERROR "includes that run back up:\n${text}")
endif()
message(STATUS "match-3 includes go one way")
