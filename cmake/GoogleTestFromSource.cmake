# GoogleTest for a cross build, built from its sources (Debian: googletest)
# with the target's compiler (it names its targets GTest::gtest and
# GTest::gtest_main); its own warnings never fail our build. The
# tests run through CMAKE_CROSSCOMPILING_EMULATOR.
set(QUORVEX_GOOGLETEST_SOURCE /usr/src/googletest/googletest CACHE PATH "GoogleTest sources for a cross build")
if(NOT EXISTS ${QUORVEX_GOOGLETEST_SOURCE}/CMakeLists.txt)
  message(FATAL_ERROR "GoogleTest sources not found in ${QUORVEX_GOOGLETEST_SOURCE} (Debian: googletest). "
                      "Configure with -DQUORVEX_BUILD_TESTS=OFF to build the programs alone.")
endif()
if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
  message(FATAL_ERROR "The tests of a cross build run through an emulator, and none runs this target's "
                      "programs (Windows: Debian wine and wine64; 32-bit also wine32:i386). "
                      "Configure with -DQUORVEX_BUILD_TESTS=OFF to build the programs alone.")
endif()
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
get_directory_property(quorvex_compile_options COMPILE_OPTIONS)
set_directory_properties(PROPERTIES COMPILE_OPTIONS "")
add_subdirectory(${QUORVEX_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
set_directory_properties(PROPERTIES COMPILE_OPTIONS "${quorvex_compile_options}")
