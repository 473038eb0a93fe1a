# Install rules and packages, included at the end of the top CMakeLists.txt.
#
# `cmake --install BUILD [--prefix DIR]` puts the program in bin/, the manual
# page in share/man/man1/ (the Hungarian one in share/man/hu/man1/) and the
# README with the example in
# share/doc/relalg/. The documents the README links to go beside it as they
# lie in the source tree (doc/*.md with the page's picture, bench/README.md),
# so the relative links between them work in the installed copy too. CPack
# makes from the same rules a Debian package (native build) or a zip
# (Windows cross build), where the zip is one folder: relalg.exe, README.txt
# and kurzusok.txt side by side, with the documents in doc/ and bench/.
#
# The web build (Emscripten) makes a module for the page: nothing to install.
if(EMSCRIPTEN)
  return()
endif()

include(GNUInstallDirs)

# Every document in doc/, so that a new one is installed (and then missed by
# the list scripts/package.sh checks) rather than left out unnoticed.
file(GLOB relalg_dokumentumok CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/doc/*.md)

# The examples the documents link to, under examples/ beside doc/ as in the
# source tree (scripts/package.sh lists them): the guide's worksheet and the
# worked grading example, a teacher's starting point.
function(relalg_peldak hova)
  install(FILES examples/feladatlap.json DESTINATION ${hova}/examples)
  install(DIRECTORY examples/javitas DESTINATION ${hova}/examples)
endfunction()

set(RELALG_KARBANTARTO "relalg maintainers <maintainers@users.noreply.c-seed-3cca132c.example>"
    CACHE STRING "Maintainer named in the packages")

if(WIN32)
  install(TARGETS relalg RUNTIME DESTINATION .)
  # A .txt opens with a double-click on Windows; the text is the same.
  install(FILES README.md DESTINATION . RENAME README.txt)
  install(FILES ${relalg_dokumentumok} doc/web.png DESTINATION doc)
  install(FILES bench/README.md DESTINATION bench)
  install(FILES examples/kurzusok.txt DESTINATION .)
  relalg_peldak(.)
else()
  # The page's header shows the project's version.
  configure_file(doc/relalg.1 ${CMAKE_CURRENT_BINARY_DIR}/relalg.1 @ONLY)
  configure_file(doc/relalg.hu.1 ${CMAKE_CURRENT_BINARY_DIR}/hu/relalg.1 @ONLY)
  install(TARGETS relalg RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/relalg.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  # The Hungarian page under the language's folder, where man finds it for
  # a Hungarian locale or `man -L hu`.
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/hu/relalg.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/hu/man1)
  install(FILES README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
  install(FILES ${relalg_dokumentumok} doc/web.png DESTINATION ${CMAKE_INSTALL_DOCDIR}/doc)
  install(FILES bench/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR}/bench)
  install(FILES examples/kurzusok.txt DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)
  relalg_peldak(${CMAKE_INSTALL_DOCDIR})
endif()

set(CPACK_PACKAGE_NAME relalg)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "relalg maintainers")
set(CPACK_PACKAGE_CONTACT ${RELALG_KARBANTARTO})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "relational-algebra interpreter over text tables")
set(CPACK_PACKAGE_DESCRIPTION
    "relalg reads a file holding one relational-algebra expression (union, minus,
product, project, rename and select with comparisons joined by AND, OR and
NOT) and the text tables it refers to, evaluates the expression and writes
every table and the result, as sorted sets of rows, to an output file.
It is meant for teaching: the console messages are in Hungarian.")
set(CPACK_STRIP_FILES ON)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME ${CPACK_PACKAGE_NAME}-${CPACK_PACKAGE_VERSION}-win64)
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION education)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  # The library dependencies (libc, libstdc++, libgcc) as dpkg-shlibdeps finds them.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
  # Debian's own files (compressed manual page, changelog, copyright), added
  # to the staged tree just before it is packed.
  set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/deb_fajlok.cmake)
endif()

include(CPack)
