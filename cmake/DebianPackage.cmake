# Installation on Linux: the four programs, the manual page, and the examples with the
# report area they run on. share/doc/quorvex keeps the package's own name.
include(GNUInstallDirs)
set(QUORVEX_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/quorvex)
install(TARGETS quorvex quorvex-os2 quorvex-w32 quorvex-dpmi RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Manual pages are installed compressed, as Debian's policy asks.
find_program(QUORVEX_GZIP gzip)
if(QUORVEX_GZIP)
  add_custom_command(OUTPUT quorvex.1.gz
    COMMAND ${QUORVEX_GZIP} -9 -n -c ${CMAKE_CURRENT_SOURCE_DIR}/doc/quorvex.1 > quorvex.1.gz
    DEPENDS doc/quorvex.1 VERBATIM)
  add_custom_target(manual_page ALL DEPENDS quorvex.1.gz)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/quorvex.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
else()
  install(FILES doc/quorvex.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()
install(FILES examples/README examples/fastecho.tpl examples/allfix.tpl examples/squish.tpl examples/jam.tpl
        DESTINATION ${QUORVEX_DOC_DIR}/examples)
install(DIRECTORY examples/reports examples/squish examples/jam DESTINATION ${QUORVEX_DOC_DIR}/examples)

# The Debian package: cpack -G DEB in the build directory.
set(QUORVEX_PACKAGE_MAINTAINER "Quorvex maintainers <maintainers@users.noreply.c-seed-c201a115.example>"
    CACHE STRING "Maintainer field of the Debian package")
set(CPACK_PACKAGE_NAME quorvex)
set(CPACK_PACKAGE_VENDOR "Quorvex")
set(CPACK_PACKAGE_CONTACT "${QUORVEX_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# One paragraph, no double quotes or semicolons: CPack passes it on as a list.
set(CPACK_PACKAGE_DESCRIPTION
    "Quorvex reads the robot reports that the file echo processor ALLFIX and the
echomail tosser FastEcho post into a message area (Squish, JAM or *.MSG)
when they create an area by themselves. It cooks one digest of every area
announced from a template with a small macro language, writes it as
echomail into a new FTS-0001 type 2+ packet for the tosser to pick up, and
marks each digested report as processed. It runs unattended from cron or a
tosser hook, and its exit code tells whether a packet was made.")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS crashmail)
include(CPack)
