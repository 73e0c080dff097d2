# Settings of the web build (emscripten): exceptions on, a growing heap, and every test labelled wasm, run under
# node with the host's files (the asset folder, temporary folders) visible as they are.
add_compile_options(-fexceptions)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1)
set_property(DIRECTORY PROPERTY LABELS wasm)

# Options for a test binary that runs under node.
set(STARWINDOW_WEB_TEST_LINK_OPTIONS -sNODERAWFS=1 -sEXIT_RUNTIME=1)
