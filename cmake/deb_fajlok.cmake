# CPack runs this on the staged tree of the Debian package, after the install
# rules and before packing: it adds what a Debian package carries beyond them.
#   - the manual pages (English and Hungarian) compressed with gzip -9n (no
#     name or time stored);
#   - usr/share/doc/relalg/changelog.gz and copyright.
# Only the DEB generator stages a tree that needs them.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()

set(gyoker ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
set(doc ${gyoker}/share/doc/${CPACK_PACKAGE_NAME})

function(gzip_n fajl)
  execute_process(COMMAND gzip -9nf ${fajl} RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "gzip -9n ${fajl} failed: ${rc}")
  endif()
endfunction()

gzip_n(${gyoker}/share/man/man1/relalg.1)
gzip_n(${gyoker}/share/man/hu/man1/relalg.1)

# SOURCE_DATE_EPOCH, when set, fixes the date, as string(TIMESTAMP) honours it.
string(TIMESTAMP datum "%a, %d %b %Y %H:%M:%S +0000" UTC)
string(TIMESTAMP ev "%Y" UTC)
file(WRITE ${doc}/changelog
     "${CPACK_PACKAGE_NAME} (${CPACK_PACKAGE_VERSION}) unstable; urgency=medium\n"
     "\n"
     "  * Release ${CPACK_PACKAGE_VERSION}; the changes are in the project's history.\n"
     "\n"
     " -- ${CPACK_PACKAGE_CONTACT}  ${datum}\n")
gzip_n(${doc}/changelog)

file(WRITE ${doc}/copyright
     "relalg: relational-algebra interpreter over text tables\n"
     "\n"
     "Copyright ${ev} ${CPACK_PACKAGE_CONTACT}\n"
     "\n"
     "The project has not stated a licence for its files yet.\n")
