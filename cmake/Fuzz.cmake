# Fuzz builds (STARWINDOW_FUZZ, clang): the parsers a fuzzer feeds are compiled with coverage and sanitizers too,
# so the fuzzer is guided by their branches and their faults stop it, not only the harness's.
set(STARWINDOW_FUZZ_FLAGS -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined)

# Instruments the named sources of `target` (all of its sources when none are named). Call it in the folder that
# adds the target. Executables that link the target get the sanitizer runtimes.
function(starwindow_fuzz_instrument target)
  if(NOT STARWINDOW_FUZZ)
    return()
  endif()
  if(ARGN)
    set_source_files_properties(${ARGN} PROPERTIES COMPILE_OPTIONS "${STARWINDOW_FUZZ_FLAGS}")
  else()
    target_compile_options(${target} PRIVATE ${STARWINDOW_FUZZ_FLAGS})
  endif()
  target_link_options(${target} INTERFACE -fsanitize=address,undefined)
endfunction()
