# The desktop's metadata and the Debian package (scripts/package): the install rules beyond the program and its data,
# and what CPack's DEB generator needs. The homepage, the maintainer's address and the licence are the project's
# own values; change them here only.
set(ZELVIO_HOMEPAGE "https://github.com/zelvio/zelvio")
set(ZELVIO_MAINTAINER "Zelvio developers <zelvio@example.org>")
set(ZELVIO_LICENSE "GPL-2.0-or-later")
set(ZELVIO_SCREENSHOTS "https://raw.githubusercontent.com/zelvio/zelvio/v${PROJECT_VERSION}/docs/screenshots")
# The day this version was released: the metainfo's release and the Debian changelog's entry.
set(ZELVIO_RELEASE_DATE "2026-12-18")
set(ZELVIO_DESKTOP_ID "io.github.zelvio.zelvio")

execute_process(COMMAND date -u -R -d "${ZELVIO_RELEASE_DATE} 12:00" OUTPUT_VARIABLE ZELVIO_RELEASE_TIME
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(package_dir ${PROJECT_BINARY_DIR}/package)
configure_file(data/${ZELVIO_DESKTOP_ID}.metainfo.xml.in ${package_dir}/${ZELVIO_DESKTOP_ID}.metainfo.xml @ONLY)
configure_file(data/package/copyright.in ${package_dir}/copyright @ONLY)
configure_file(data/package/changelog.in ${package_dir}/changelog @ONLY)
configure_file(data/package/zelvio.1.in ${package_dir}/zelvio.1 @ONLY)
# Debian wants both compressed at the highest level, without a name or time stamp in the header.
execute_process(COMMAND gzip -9nfk ${package_dir}/changelog ${package_dir}/zelvio.1 COMMAND_ERROR_IS_FATAL ANY)

install(FILES data/${ZELVIO_DESKTOP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${package_dir}/${ZELVIO_DESKTOP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES data/zelvio.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${package_dir}/copyright ${package_dir}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${package_dir}/zelvio.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zelvio)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${ZELVIO_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "player for internet radio with skins")
set(CPACK_PACKAGE_INSTALL_DIRECTORY /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${ZELVIO_HOMEPAGE})
# The long description under the summary; CPack indents its lines and marks the empty one as Debian wants.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Zelvio plays internet radio stations chosen from a local catalogue, in a
compact frameless window whose shape, pictures and layout come from a skin.
It shows what plays, hides in the tray, keeps its catalogue up to date and
remembers everything in plain INI files. Its texts are Czech.

It ships three skins and a starter catalogue of Czech and Slovak stations.")
# The libraries that dpkg-shlibdeps finds in the program, and the two it loads only when they are first needed.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libmpv2, libcurl4")
# Qt's own buttons and menus in Czech, and a font for the skins' texts.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-dejavu-core")
include(CPack)
