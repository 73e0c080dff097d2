# Toolchain of the web build: emscripten, with the libraries that scripts/web-deps built into its cache.
# STARWINDOW_WEB_DEPS (cache variable or environment) is that cache's prefix.
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)

if(NOT STARWINDOW_WEB_DEPS)
  set(STARWINDOW_WEB_DEPS "$ENV{STARWINDOW_WEB_DEPS}" CACHE PATH "Prefix of the web build's libraries")
endif()
if(NOT EXISTS "${STARWINDOW_WEB_DEPS}/.complete")
  message(FATAL_ERROR "No web libraries at '${STARWINDOW_WEB_DEPS}': run scripts/web-deps and pass its prefix")
endif()

# Libraries and packages come from the cache only; pkg-config reads only the cache's files.
list(PREPEND CMAKE_FIND_ROOT_PATH "${STARWINDOW_WEB_DEPS}")
set(ENV{PKG_CONFIG_LIBDIR} "${STARWINDOW_WEB_DEPS}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")

# Test binaries run under node; this node fetches with its own code unless told not to.
set(CMAKE_CROSSCOMPILING_EMULATOR "/usr/bin/node;--no-experimental-fetch" CACHE STRING "" FORCE)
