# Install rules for the programs and their desktop integration, and the Debian package (cpack).
include(GNUInstallDirs)

set(ZERIDUD_APP_ID io.github.zeridud.Zeridud)
set(ZERIDUD_HOMEPAGE "https://github.com/zeridud/zeridud" CACHE STRING "Project home page")
set(ZERIDUD_SCREENSHOT_BASE "https://raw.githubusercontent.com/zeridud/zeridud/main/docs/images"
    CACHE STRING "Where the README's screenshots are published")
set(ZERIDUD_MAINTAINER "zeridud maintainers <maintainers@zeridud.invalid>"
    CACHE STRING "Maintainer named in the package")

set(pkg ${CMAKE_CURRENT_SOURCE_DIR}/packaging)
set(gen ${CMAKE_CURRENT_BINARY_DIR}/packaging)

# Man pages carry the version and are compressed here, as Debian wants them; gzip -n keeps the
# package reproducible. A language (pl) takes the translation from man/LANGUAGE into man's folder
# for that language.
function(zeridud_man_page name)
    set(language ${ARGN})
    if(language)
        set(language /${language})
    endif()
    configure_file(${pkg}/man${language}/${name}.1.in ${gen}/man${language}/${name}.1 @ONLY)
    execute_process(COMMAND gzip -9nf ${gen}/man${language}/${name}.1 COMMAND_ERROR_IS_FATAL ANY)
    install(FILES ${gen}/man${language}/${name}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}${language}/man1)
endfunction()

install(TARGETS zeridud-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
zeridud_man_page(zeridud-cli)
# udev reads lib/udev/rules.d under /usr and /usr/local, whatever the library folder is.
install(FILES udev/60-zeridud-ftdi.rules DESTINATION lib/udev/rules.d)
install(FILES ${pkg}/debian/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
# Debian wants a changelog in its own format; the date is the configure time, or SOURCE_DATE_EPOCH.
string(TIMESTAMP ZERIDUD_CHANGELOG_DATE "%a, %d %b %Y %H:%M:%S +0000" UTC)
configure_file(${pkg}/debian/changelog.in ${gen}/changelog @ONLY)
execute_process(COMMAND gzip -9nf ${gen}/changelog COMMAND_ERROR_IS_FATAL ANY)
install(FILES ${gen}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})

if(TARGET zeridud)
    install(TARGETS zeridud RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
    zeridud_man_page(zeridud)
    zeridud_man_page(zeridud pl)
    install(FILES ${pkg}/${ZERIDUD_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
    configure_file(${pkg}/${ZERIDUD_APP_ID}.metainfo.xml.in ${gen}/${ZERIDUD_APP_ID}.metainfo.xml @ONLY)
    install(FILES ${gen}/${ZERIDUD_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
    install(FILES ${pkg}/${ZERIDUD_APP_ID}.mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
            RENAME ${ZERIDUD_APP_ID}.xml)
    set(icons ${CMAKE_INSTALL_DATADIR}/icons/hicolor)
    install(FILES ${pkg}/icons/${ZERIDUD_APP_ID}.svg DESTINATION ${icons}/scalable/apps)
    foreach(size 48 128)
        install(FILES ${pkg}/icons/${size}/${ZERIDUD_APP_ID}.png DESTINATION ${icons}/${size}x${size}/apps)
    endforeach()
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zeridud)
set(CPACK_PACKAGE_VERSION ${ZERIDUD_PACKAGE_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for a 48-channel DMX512 lighting controller")
# CPack puts the summary in front and indents each line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "zeridud describes the fixtures of a venue, composes programs of scenes, plays
them on the lights through an FTDI-based USB-DMX converter and writes the
firmware and the compiled show into the controller. The user interface is in
Polish, or in English with --lang en. zeridud-cli converts project and
program files to and from JSON and programs a controller from a script.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ZERIDUD_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${ZERIDUD_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt loads the windowing plugin at run time, so dpkg-shlibdeps cannot see it.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# The condensed face the windows fall back to without Tahoma.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-extra")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA "${pkg}/debian/postinst;${pkg}/debian/postrm")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
