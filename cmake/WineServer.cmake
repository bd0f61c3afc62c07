# One wineserver for a whole test run under Wine. Each Wine process that
# finds none starts one, with Wine's services, costing about 0.4 s; a
# server kept from the first test to the last costs that once. The server
# and its services are started apart from ctest's output pipes: they would
# hold them open, and ctest would wait for them for ever. A server left by
# an earlier run of this tree is ended first.
# QUORVEX_TEST_FIXTURES names the fixture that every test requires.
find_program(QUORVEX_WINESERVER wineserver REQUIRED)
set(detached "</dev/null >/dev/null 2>&1")
add_test(NAME WineServer.Start
  COMMAND sh -c "${QUORVEX_WINESERVER} -k ${detached}; ${QUORVEX_WINESERVER} -p ${detached} && \"$@\" cmd /c exit ${detached}"
          sh ${CMAKE_CROSSCOMPILING_EMULATOR})
add_test(NAME WineServer.Stop COMMAND sh -c "${QUORVEX_WINESERVER} -k ${detached}; exit 0")
set_tests_properties(WineServer.Start PROPERTIES FIXTURES_SETUP wine_server ENVIRONMENT WINEPREFIX=${QUORVEX_WINE_PREFIX})
set_tests_properties(WineServer.Stop PROPERTIES FIXTURES_CLEANUP wine_server ENVIRONMENT WINEPREFIX=${QUORVEX_WINE_PREFIX})
set(QUORVEX_TEST_FIXTURES FIXTURES_REQUIRED wine_server)
