# Helpers shared by the build files.

# Collects the C++ sources of the given folders (relative to the project root), without recursing.
function(korb_sources out)
  set(files)
  foreach(dir IN LISTS ARGN)
    file(GLOB found CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND files ${found})
  endforeach()
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# A module the host loads by its file name (no "lib" prefix, the host's own extension).
function(korb_host_module target file_name)
  add_library(${target} SHARED ${ARGN})
  set_target_properties(${target} PROPERTIES
    PREFIX "" OUTPUT_NAME "${file_name}" SUFFIX ""
    CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  target_link_libraries(${target} PRIVATE korbhost)
endfunction()

# The headers nearly every file includes, parsed once per target rather than once per file: the
# standard library's most used and the JSON library's, which the database's filer includes.
set(KORB_COMMON_HEADERS <algorithm> <functional> <map> <memory> <set> <sstream> <string> <unordered_map>
  <vector> <nlohmann/json.hpp>)
function(korb_precompile target)
  if(KORB_PCH)
    target_precompile_headers(${target} PRIVATE ${KORB_COMMON_HEADERS} ${ARGN})
  endif()
endfunction()
