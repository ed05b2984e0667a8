# The Debian package of the workstations: "./quadrivio.sh package" (cpack -G DEB in the
# build folder). The programs live together in /opt/quadrivio, where the school list and
# the artwork of the department sit beside them; config.ini, which holds the database
# password, is /etc/quadrivio/config.ini (a conffile readable by group quadrivio only),
# and /opt/quadrivio/config.ini points to it so the programs still find it beside them.
# The desktop entry and its icon go where the desktop's menus look, and quadrivio-admin
# gets a link on the PATH and a manual page made from its --help.

set(QUADRIVIO_INSTALL_DIR /opt/quadrivio)

install(TARGETS quadrivio quadrivio-admin RUNTIME DESTINATION ${QUADRIVIO_INSTALL_DIR})
# The installation's helper is no program of the workstations: it stays off /opt.
install(PROGRAMS ${CMAKE_SOURCE_DIR}/cmake/debian/setup-server DESTINATION /usr/lib/quadrivio)
install(FILES ${CMAKE_SOURCE_DIR}/resources/quadrivio.desktop DESTINATION /usr/share/applications)
install(FILES ${CMAKE_SOURCE_DIR}/resources/quadrivio.svg DESTINATION /usr/share/icons/hicolor/scalable/apps)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/packaging)
file(CREATE_LINK ${QUADRIVIO_INSTALL_DIR}/quadrivio-admin ${CMAKE_BINARY_DIR}/packaging/quadrivio-admin SYMBOLIC)
install(FILES ${CMAKE_BINARY_DIR}/packaging/quadrivio-admin DESTINATION /usr/bin)
install(FILES ${CMAKE_SOURCE_DIR}/cmake/debian/config.ini DESTINATION /etc/quadrivio
        PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ)
file(CREATE_LINK /etc/quadrivio/config.ini ${CMAKE_BINARY_DIR}/packaging/config.ini SYMBOLIC)
install(FILES ${CMAKE_BINARY_DIR}/packaging/config.ini DESTINATION ${QUADRIVIO_INSTALL_DIR})
install(FILES ${CMAKE_SOURCE_DIR}/docs/backup/quadrivio-backup.service
              ${CMAKE_SOURCE_DIR}/docs/backup/quadrivio-backup.timer
              ${CMAKE_SOURCE_DIR}/docs/backup/quadrivio-backup-failed.service
              ${CMAKE_SOURCE_DIR}/docs/backup/quadrivio-backup-age.service
              ${CMAKE_SOURCE_DIR}/docs/backup/quadrivio-backup-age.timer
              ${CMAKE_SOURCE_DIR}/docs/backup/backup.ini
        DESTINATION /usr/share/doc/quadrivio/examples)

# Debian's documentation of a package: its licences, its changes and the manual page.
install(FILES ${CMAKE_SOURCE_DIR}/cmake/debian/copyright ${CMAKE_SOURCE_DIR}/README.md
        DESTINATION /usr/share/doc/quadrivio)
install(FILES ${CMAKE_SOURCE_DIR}/cmake/debian/lintian-overrides DESTINATION /usr/share/lintian/overrides
        RENAME quadrivio)
set(packaging ${CMAKE_BINARY_DIR}/packaging)
add_custom_command(
    OUTPUT ${packaging}/changelog.gz
    COMMAND gzip -9nc ${CMAKE_SOURCE_DIR}/cmake/debian/changelog > ${packaging}/changelog.gz
    DEPENDS ${CMAKE_SOURCE_DIR}/cmake/debian/changelog
    VERBATIM)
add_custom_command(
    OUTPUT ${packaging}/quadrivio-admin.1.gz
    COMMAND sh ${CMAKE_SOURCE_DIR}/tools/help-to-man.sh $<TARGET_FILE:quadrivio-admin> ${PROJECT_VERSION}
            > ${packaging}/quadrivio-admin.1
    COMMAND gzip -9nf ${packaging}/quadrivio-admin.1
    DEPENDS quadrivio-admin ${CMAKE_SOURCE_DIR}/tools/help-to-man.sh
    VERBATIM)
add_custom_target(package_documents ALL DEPENDS ${packaging}/changelog.gz ${packaging}/quadrivio-admin.1.gz)
install(FILES ${packaging}/changelog.gz DESTINATION /usr/share/doc/quadrivio)
install(FILES ${packaging}/quadrivio-admin.1.gz DESTINATION /usr/share/man/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quadrivio)
set(CPACK_PACKAGE_VENDOR "Secretaria Municipal de Educação")
set(CPACK_PACKAGE_CONTACT "Secretaria Municipal de Educação <ti@educacao.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "gestão de vagas, cadastros e documentos da Secretaria de Educação")
set(CPACK_PACKAGE_DESCRIPTION
    "QUADRIVIO registra os pedidos de vaga escolar e os encaminha às vagas de cada
escola, mantém os cadastros de alunos, funcionários, frequência, patrimônio e
transporte, e imprime os documentos que os acompanham. Várias estações
compartilham um banco de dados Firebird.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE amd64)
# The libraries the programs link come from dpkg-shlibdeps; these are loaded at run
# time: the embedded engine, the SVG pictures' plugin, the fonts the documents are laid
# out in, and Qt's own texts in Portuguese.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "adduser, firebird3.0-server, firebird3.0-server-core, libqt6svg6, fonts-liberation2, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_SOURCE_DIR}/cmake/debian/preinst
                                       ${CMAKE_SOURCE_DIR}/cmake/debian/postinst
                                       ${CMAKE_SOURCE_DIR}/cmake/debian/postrm
                                       ${CMAKE_SOURCE_DIR}/cmake/debian/conffiles)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
