# Refuses an include that points up the game's layer order.
#
#   cmake -DROOT=<source tree> -P cmake/CheckLayers.cmake
#
# The folders of game/, lowest first. A file may include its own folder and the folders below
# it, never one above; game code never includes the scenes or the app, which stand on it. A file
# in a folder that is not in the order is refused too, so a new folder gets its place here (and
# in docs/architecture.md) before it gets code. Every offence is listed with its file, line and
# include, and the check fails if there is any.

set(ZR_GAME_LAYERS foundation services ads content progression world run ui/framework catalogue ui/screens)

if(NOT ROOT)
  message(FATAL_ERROR "CheckLayers: ROOT (the source tree to check) is not set")
endif()

# The layer of a path under game/ ("world/Coin.h" -> world), or "" when it is in none.
function(zr_layer_of rel out)
  set(found "")
  foreach(layer ${ZR_GAME_LAYERS})
    string(LENGTH "${layer}/" n)
    string(SUBSTRING "${rel}" 0 ${n} head)
    if(head STREQUAL "${layer}/")
      set(found "${layer}")
      break()
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

string(REPLACE ";" " <- " order "${ZR_GAME_LAYERS}")
file(GLOB_RECURSE files "${ROOT}/game/*.h" "${ROOT}/game/*.cpp")
list(SORT files)
set(offences "")
foreach(file ${files})
  file(RELATIVE_PATH rel "${ROOT}/game" "${file}")
  zr_layer_of("${rel}" own)
  if(own STREQUAL "")
    list(APPEND offences "game/${rel}: the folder is not in the layer order (${order})")
    continue()
  endif()
  list(FIND ZR_GAME_LAYERS "${own}" ownIndex)
  file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"(game|scenes|app)/")
  foreach(line ${lines})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*$" "\\1" target "${line}")
    if(NOT target MATCHES "^game/")
      list(APPEND offences "game/${rel}: includes \"${target}\", which stands on the game")
      continue()
    endif()
    string(SUBSTRING "${target}" 5 -1 targetRel)
    zr_layer_of("${targetRel}" theirs)
    if(theirs STREQUAL "")
      list(APPEND offences "game/${rel}: includes \"${target}\", a folder that is not in the layer order")
      continue()
    endif()
    list(FIND ZR_GAME_LAYERS "${theirs}" theirIndex)
    if(theirIndex GREATER ownIndex)
      list(APPEND offences "game/${rel}: includes \"${target}\" (${own} may not include ${theirs}, which stands above it)")
    endif()
  endforeach()
endforeach()

if(offences)
  list(LENGTH offences count)
  string(REPLACE ";" "\n  " listed "${offences}")
  message(FATAL_ERROR "The game's layer order is broken (${count}, see docs/architecture.md):\n  ${listed}")
endif()
