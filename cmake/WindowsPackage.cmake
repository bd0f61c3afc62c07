# Installation on Windows, and the zip: cpack -G ZIP in the build directory
# makes quorvex-1.1-win64.zip (-win32 for a 32-bit build). The programs sit
# at its top beside the manual page as plain text, the sample templates and
# their report areas in examples.
install(TARGETS quorvex quorvex-os2 quorvex-w32 quorvex-dpmi RUNTIME DESTINATION .)
install(FILES examples/README ${QUORVEX_EXAMPLE_TEMPLATES} DESTINATION examples)
install(DIRECTORY ${QUORVEX_EXAMPLE_AREAS} DESTINATION examples)

find_program(QUORVEX_GROFF groff)
if(QUORVEX_GROFF)
  add_custom_command(OUTPUT quorvex.txt
    COMMAND ${CMAKE_COMMAND} -DGROFF=${QUORVEX_GROFF} -DPAGE=${CMAKE_CURRENT_SOURCE_DIR}/doc/quorvex.1
            -DTEXT=quorvex.txt -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/plain-text-manual.cmake
    DEPENDS doc/quorvex.1 cmake/plain-text-manual.cmake VERBATIM)
  add_custom_target(manual_text ALL DEPENDS quorvex.txt)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/quorvex.txt DESTINATION .)
else()
  message(WARNING "groff not found (Debian: groff-base): the zip holds no manual")
endif()

set(CPACK_PACKAGE_NAME quorvex)
set(CPACK_PACKAGE_VENDOR "Quorvex")
# The version of quorvex.exe, the /w32 profile.
set(CPACK_PACKAGE_VERSION 1.1)
# CPack tells win64 from win32 only for MSVC.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(CPACK_SYSTEM_NAME win64)
else()
  set(CPACK_SYSTEM_NAME win32)
endif()
set(CPACK_GENERATOR ZIP)
set(CPACK_STRIP_FILES ON)
include(CPack)
