# Windows programs of a cross build run under Wine: the tests through
# CMAKE_CROSSCOMPILING_EMULATOR, and the demo. Every build tree has a Wine
# prefix of its own (about 700 MB); no display is opened, Wine's own messages
# stay quiet, and nothing is written into the home directory (no menu
# entries, no Mono or Gecko installer).
if(DEFINED CMAKE_CROSSCOMPILING_EMULATOR)
  return()
endif()
# Debian's wine runs 64-bit programs with wine64, and 32-bit ones only when
# wine32 (i386) is installed too.
find_program(QUORVEX_WINE wine)
if(NOT QUORVEX_WINE)
  return()
endif()
set(QUORVEX_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
set(CMAKE_CROSSCOMPILING_EMULATOR
    ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
    WINEPREFIX=${QUORVEX_WINE_PREFIX} WINEDEBUG=-all WINEDLLOVERRIDES=mscoree,mshtml,winemenubuilder.exe=d
    ${QUORVEX_WINE})
if(NOT QUORVEX_BUILD_TESTS)
  return()
endif()

# The tests run many programs at once: the prefix is made before, by running
# one program that answers 42 (about 12 s). A 32-bit program under a Wine
# without its 32-bit half exits 0 without running, and so proves nothing.
if(NOT QUORVEX_WINE_RUNS_TARGET OR NOT EXISTS ${QUORVEX_WINE_PREFIX}/system.reg)
  message(STATUS "Wine: making the prefix ${QUORVEX_WINE_PREFIX}")
  set(probe ${CMAKE_BINARY_DIR}/CMakeFiles/wine-probe.cpp)
  file(WRITE ${probe} "int main() { return 42; }\n")
  try_run(probe_exit probe_built ${CMAKE_BINARY_DIR}/CMakeFiles/wine-probe ${probe})
  if(probe_built AND probe_exit EQUAL 42)
    set(QUORVEX_WINE_RUNS_TARGET ON CACHE INTERNAL "Wine runs the programs of this target")
  else()
    message(STATUS "Wine does not run programs of this target (32-bit ones need Debian's wine32:i386)")
    unset(CMAKE_CROSSCOMPILING_EMULATOR)
  endif()
endif()
