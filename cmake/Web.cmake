# Settings of the web build (emscripten): exceptions on, a growing heap, and every test labelled wasm, run under
# node with the host's files (the asset folder, temporary folders) visible as they are. The web preset builds at
# -O2, not for size: the drawings and the sound synthesis of the start run four to six times faster in the
# browser than at -Os, for about 35 KB more of compressed wasm.
add_compile_options(-fexceptions)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1)
set_property(DIRECTORY PROPERTY LABELS wasm)

# Options for a test binary that runs under node. Its code is compiled as the game's is; only the link skips the
# whole-program passes (-O1), which take a big test binary twenty seconds of the build and make no test faster.
set(STARWINDOW_WEB_TEST_LINK_OPTIONS -O1 -sNODERAWFS=1 -sEXIT_RUNTIME=1)

# The find results are cached: a build folder configured before against other web libraries forgets what it
# found there, so that a new set of libraries is the one used.
set(web_deps_used "${STARWINDOW_WEB_DEPS_USED}")
if(NOT web_deps_used AND SQLite3_INCLUDE_DIR)  # configured before the libraries in use were recorded
  get_filename_component(web_deps_used "${SQLite3_INCLUDE_DIR}" DIRECTORY)
endif()
if(web_deps_used AND NOT web_deps_used STREQUAL STARWINDOW_WEB_DEPS)
  get_cmake_property(cached CACHE_VARIABLES)
  foreach(name IN LISTS cached)
    get_property(value CACHE ${name} PROPERTY VALUE)
    string(FIND "${value}" "${web_deps_used}" at)
    if(at GREATER_EQUAL 0 OR name MATCHES "^__pkg_config_checked_")
      unset(${name} CACHE)
    endif()
  endforeach()
endif()
set(STARWINDOW_WEB_DEPS_USED "${STARWINDOW_WEB_DEPS}" CACHE INTERNAL "The web libraries this folder was configured with")
