# Installation and the Debian package (cpack in the build folder makes
# zelvora_<version>_<arch>.deb). `cmake --install` installs the program stripped, the help text
# and the example calculation, the manual pages and the package documents compressed as Debian
# wants them.
include(GNUInstallDirs)

install(TARGETS zelvora RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Strip the installed copy as dh_strip does: symbols, debugging sections and the compiler notes.
find_program(ZELVORA_OBJCOPY NAMES objcopy)
if(ZELVORA_OBJCOPY)
  install(CODE "
    set(program \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/zelvora\")
    if(DEFINED ENV{DESTDIR})
      set(program \"\$ENV{DESTDIR}\${program}\")
    endif()
    execute_process(COMMAND \"${ZELVORA_OBJCOPY}\" --strip-unneeded --remove-section=.comment
                            --remove-section=.note \"\${program}\" RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR \"stripping \${program} failed\")
    endif()")
endif()

install(FILES data/TOMPRENA.HLP data/TOMPRENA.DAT DESTINATION ${CMAKE_INSTALL_DATADIR}/zelvora)

# Manual pages and the changelog, compressed with gzip -9n (no name, no time stamp, so that the
# package is the same on every build).
set(zelvora_gzipped)
function(zelvora_gzip source target)
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/${target}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging/man/de
    COMMAND gzip -9n -c ${source} > ${CMAKE_BINARY_DIR}/${target}
    DEPENDS ${source}
    VERBATIM)
  set(zelvora_gzipped ${zelvora_gzipped} ${CMAKE_BINARY_DIR}/${target} PARENT_SCOPE)
endfunction()
# The manual pages' synopsis and command-line section come from the option table, as the help
# does: zelvora-man fills them into the page's template.
add_executable(zelvora_man src/man_main.cpp)
target_link_libraries(zelvora_man PRIVATE zelvora_cli)
function(zelvora_man_page template page language)
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/${page}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging/man/de
    COMMAND zelvora_man ${CMAKE_SOURCE_DIR}/${template} ${CMAKE_BINARY_DIR}/${page} ${language}
    DEPENDS zelvora_man ${CMAKE_SOURCE_DIR}/${template}
    VERBATIM)
endfunction()
zelvora_man_page(man/zelvora.1.in packaging/man/zelvora.1 en)
zelvora_man_page(man/de/zelvora.1.in packaging/man/de/zelvora.1 de)
zelvora_gzip(${CMAKE_BINARY_DIR}/packaging/man/zelvora.1 packaging/man/zelvora.1.gz)
zelvora_gzip(${CMAKE_BINARY_DIR}/packaging/man/de/zelvora.1 packaging/man/de/zelvora.1.gz)
zelvora_gzip(${CMAKE_SOURCE_DIR}/packaging/changelog packaging/changelog.gz)
add_custom_target(zelvora_documents ALL DEPENDS ${zelvora_gzipped})
# The program's build (./start.sh builds it alone) makes them too, so that `cmake --install`
# finds every file it installs.
add_dependencies(zelvora zelvora_documents)

install(FILES ${CMAKE_BINARY_DIR}/packaging/man/zelvora.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_BINARY_DIR}/packaging/man/de/zelvora.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/de/man1)
install(FILES packaging/copyright ${CMAKE_BINARY_DIR}/packaging/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zelvora)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT "ZELVORA Maintainers <maintainers@zelvora.example.org>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "cost calculation of one book title for publishers")
# The extended description; an empty line in the file becomes the paragraph break " .".
file(READ ${CMAKE_SOURCE_DIR}/packaging/description CPACK_PACKAGE_DESCRIPTION)
string(STRIP "${CPACK_PACKAGE_DESCRIPTION}" CPACK_PACKAGE_DESCRIPTION)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The report's PDF is set in DejaVu Sans, found through fontconfig when F8 runs.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)

# The installation and the package, checked from the build folder. They install from the same
# build tree, so they run one at a time. Only the hardened optimised build is what gets shipped:
# the sanitizer, fuzzing and Debug builds are not checked.
if(ZELVORA_TESTS AND NOT ZELVORA_SANITIZE AND NOT ZELVORA_FUZZ AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
  foreach(check files man-en man-de man-lang man-commands)
    add_test(NAME Install.${check} COMMAND ${CMAKE_SOURCE_DIR}/scripts/check-install.sh
                                           ${CMAKE_BINARY_DIR} ${check})
    set_tests_properties(Install.${check} PROPERTIES LABELS package SKIP_RETURN_CODE 77
                                                  RESOURCE_LOCK install)
  endforeach()
  add_test(NAME Package.LintianClean COMMAND ${CMAKE_SOURCE_DIR}/scripts/check-package.sh
                                             ${CMAKE_BINARY_DIR})
  set_tests_properties(Package.LintianClean PROPERTIES LABELS package SKIP_RETURN_CODE 77
                                                    RESOURCE_LOCK install)
endif()
