# Fails when a source under src/ includes a header of a layer it does not
# link: a lower layer, or another area's screens, reaching up or sideways.
#   cmake -DSOURCE_DIR=<src> -DRULES=<build>/layers.cmake -P check_layers.cmake
# The rules (each layer's folder and the folders it may include) are written
# by src/CMakeLists.txt from the layer targets themselves.
cmake_minimum_required(VERSION 3.22)
include(${RULES})

# The layer folder a path under src/ lies in (the longest that matches), or
# empty.
function(layer_of path out)
  set(found "")
  foreach(folder ${TV_LAYERS})
    string(LENGTH "${folder}" length)
    string(LENGTH "${found}" found_length)
    if(path MATCHES "^${folder}/" AND length GREATER found_length)
      set(found ${folder})
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.cpp ${SOURCE_DIR}/*.h)
list(SORT sources)
set(wrong "")
foreach(source ${sources})
  layer_of(${source} layer)
  if(NOT layer)
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line ${includes})
    string(REGEX REPLACE "^[^\"]*\"([^\"]+)\".*" "\\1" header "${line}")
    layer_of(${header} included)
    if(included AND NOT included IN_LIST TV_ALLOWED_${layer})
      string(REPLACE ";" ", " allowed "${TV_ALLOWED_${layer}}")
      string(APPEND wrong "  ${source} includes ${header} (${layer} may include ${allowed})\n")
    endif()
  endforeach()
endforeach()
if(wrong)
  message(FATAL_ERROR "Includes against the layers:\n${wrong}")
endif()
list(LENGTH sources checked)
message(STATUS "${checked} sources include only their own layer and those below it")
