# Run by cpack once the package is made. CPack's DEB generator has postinst
# and postrm call ldconfig whenever a shared object lies under /usr/lib, even
# in a private folder like /usr/lib/tabulo that the dynamic linker never
# searches; the package is made again without those two scripts, which have
# nothing else to do.
foreach(paquet IN LISTS CPACK_PACKAGE_FILES)
  set(contenu ${paquet}.contenu)
  file(REMOVE_RECURSE ${contenu})
  execute_process(COMMAND dpkg-deb -R ${paquet} ${contenu} COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE ${contenu}/DEBIAN/postinst ${contenu}/DEBIAN/postrm)
  execute_process(COMMAND dpkg-deb --root-owner-group -Zxz -b ${contenu} ${paquet}
                  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(REMOVE_RECURSE ${contenu})
endforeach()
