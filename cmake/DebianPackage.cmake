# Installation on Linux: the four programs, the manual page, and the examples
# with the report areas they run on. share/doc/quorvex keeps the package's own
# name.
include(GNUInstallDirs)
set(QUORVEX_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/quorvex)
install(TARGETS quorvex quorvex-os2 quorvex-w32 quorvex-dpmi RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The manual page and the changelog are installed compressed, as Debian's
# policy asks; where there is no gzip, as they are.
find_program(QUORVEX_GZIP gzip)
set(QUORVEX_COMPRESSED_SUFFIX "")
if(QUORVEX_GZIP)
  set(QUORVEX_COMPRESSED_SUFFIX .gz)
endif()
function(quorvex_install_compressed target source destination)
  if(NOT QUORVEX_GZIP)
    install(FILES ${source} DESTINATION ${destination})
    return()
  endif()
  get_filename_component(name ${source} NAME)
  add_custom_command(OUTPUT ${name}.gz
    COMMAND ${QUORVEX_GZIP} -9 -n -c ${CMAKE_CURRENT_SOURCE_DIR}/${source} > ${name}.gz
    DEPENDS ${source} VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${name}.gz)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${name}.gz DESTINATION ${destination})
endfunction()
quorvex_install_compressed(manual_page doc/quorvex.1 ${CMAKE_INSTALL_MANDIR}/man1)
quorvex_install_compressed(changelog packaging/changelog ${QUORVEX_DOC_DIR})
# The three profile programs share the page.
foreach(profile os2 w32 dpmi)
  set(link ${CMAKE_CURRENT_BINARY_DIR}/quorvex-${profile}.1${QUORVEX_COMPRESSED_SUFFIX})
  file(CREATE_LINK quorvex.1${QUORVEX_COMPRESSED_SUFFIX} ${link} SYMBOLIC)
  install(FILES ${link} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()

install(FILES examples/README ${QUORVEX_EXAMPLE_TEMPLATES} examples/quorvex.service examples/quorvex.timer
        DESTINATION ${QUORVEX_DOC_DIR}/examples)
install(DIRECTORY ${QUORVEX_EXAMPLE_AREAS} DESTINATION ${QUORVEX_DOC_DIR}/examples)

# The Debian package: cpack -G DEB in the build directory.
set(QUORVEX_PACKAGE_MAINTAINER "Quorvex maintainers <maintainers@users.noreply.c-seed-c201a115.example>"
    CACHE STRING "Maintainer field of the Debian package")
set(CPACK_PACKAGE_NAME quorvex)
set(CPACK_PACKAGE_VENDOR "Quorvex")
set(CPACK_PACKAGE_CONTACT "${QUORVEX_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# One paragraph, no double quotes or semicolons: CPack passes it on as a list.
set(CPACK_PACKAGE_DESCRIPTION
    "Quorvex reads the robot reports that the file echo processor ALLFIX, the
echomail tosser FastEcho, and the husky tosser hpt and file echo processor
htick post into a message area (Squish, JAM or *.MSG) when they create an
area by themselves. It cooks one digest of every area announced from a
template with a small macro language, writes it as echomail into a new
FTS-0001 type 2+ packet for the tosser to pick up, and marks each digested
report as processed. It runs unattended from cron or a
tosser hook, and its exit code tells whether a packet was made.")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS crashmail)

# The package's copyright file, in Debian's machine-readable form, made of
# LICENSE: its copyright line, and its terms as the indented paragraph.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS LICENSE)
file(READ LICENSE license)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]*)\n\n(.*)" license_parts "${license}")
set(QUORVEX_COPYRIGHT "${CMAKE_MATCH_1}")
string(STRIP "${CMAKE_MATCH_2}" terms)
string(REPLACE "\n\n" "\n.\n" terms "${terms}")
string(REPLACE "\n" "\n " terms "${terms}")
set(QUORVEX_LICENSE_TERMS " ${terms}")
configure_file(packaging/copyright.in copyright @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/copyright DESTINATION ${QUORVEX_DOC_DIR})

include(CPack)
