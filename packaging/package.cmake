# Included from the top-level CMakeLists.txt: what a desktop and Debian expect
# around the programs, and the Debian package (cpack) made of all of it.

set(PASMIR_PACKAGING_DIR ${PROJECT_SOURCE_DIR}/packaging)
set(PASMIR_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/pasmir)
# Directories the install creates are 0755 whatever the umask of whoever builds.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

install(FILES ${PASMIR_PACKAGING_DIR}/pasmir.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PASMIR_PACKAGING_DIR}/pasmir.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${PASMIR_PACKAGING_DIR}/invalid.pasmir.pasmir.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# pasmir-calc's bash completion, where bash-completion loads it on first use.
install(FILES ${PASMIR_PACKAGING_DIR}/bash-completion/pasmir-calc
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)

# Manual pages and the Debian changelog are installed compressed, as Debian
# wants them: gzip -9n, so that the same page gives the same bytes every build.
set(PASMIR_COMPRESSED_DIR ${CMAKE_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${PASMIR_COMPRESSED_DIR})
function(pasmir_gzip source compressed)
  add_custom_command(OUTPUT ${compressed}
    COMMAND gzip -9nc ${source} > ${compressed}
    DEPENDS ${source}
    VERBATIM)
endfunction()

file(GLOB PASMIR_MAN_PAGES CONFIGURE_DEPENDS ${PASMIR_PACKAGING_DIR}/*.1)
set(PASMIR_COMPRESSED_FILES)
foreach(page ${PASMIR_MAN_PAGES})
  get_filename_component(name ${page} NAME)
  pasmir_gzip(${page} ${PASMIR_COMPRESSED_DIR}/${name}.gz)
  list(APPEND PASMIR_COMPRESSED_FILES ${PASMIR_COMPRESSED_DIR}/${name}.gz)
  install(FILES ${PASMIR_COMPRESSED_DIR}/${name}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
pasmir_gzip(${PASMIR_PACKAGING_DIR}/changelog ${PASMIR_COMPRESSED_DIR}/changelog.Debian.gz)
list(APPEND PASMIR_COMPRESSED_FILES ${PASMIR_COMPRESSED_DIR}/changelog.Debian.gz)
add_custom_target(pasmir_compressed_docs ALL DEPENDS ${PASMIR_COMPRESSED_FILES})
# What the install rules take from the build: the programs with their data
# files and modules (the window saves and prints through its module,
# pasmir-calc draws through its own) and the compressed pages, so that
# `cmake --install` after `./dev run` installs everything it names.
add_dependencies(pasmir_programs pasmir_sheet_module pasmir_window_sheet_module pasmir_compressed_docs)
# What the packages hold, without the tests: what `./dev package` builds.
add_custom_target(pasmir_packaged)
add_dependencies(pasmir_packaged pasmir_programs)
if(TARGET pasmir_python)
  add_dependencies(pasmir_packaged pasmir_python)
endif()
# `cmake --install` and cpack install what was built and build nothing
# themselves (cpack would otherwise build every test first, on one core).
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

# The README (with its pictures, so that its links work where it is installed),
# the Debian changelog and the copyright file.
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PASMIR_PACKAGING_DIR}/copyright
              ${PASMIR_COMPRESSED_DIR}/changelog.Debian.gz
        DESTINATION ${PASMIR_DOC_DIR})
# What lintian is told to let pass, each with its reason (see the README).
install(FILES ${PASMIR_PACKAGING_DIR}/lintian/pasmir DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/screenshots ${PROJECT_SOURCE_DIR}/docs/freecad
        DESTINATION ${PASMIR_DOC_DIR}/docs FILES_MATCHING PATTERN "*.png")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pasmir)
set(CPACK_PACKAGE_VENDOR "Pasmir maintainers")
# A role address, not a person: the maintainers as a group.
set(CPACK_PACKAGE_CONTACT "Pasmir maintainers <maintainers@pasmir.invalid>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "ISO limits and fits calculator (ISO 286, ISO 2768-1)")
# (No double quotes in it: cpack writes them as &quot;.)
set(CPACK_PACKAGE_DESCRIPTION_FILE ${PASMIR_PACKAGING_DIR}/description.txt)
# The Debian revision of this upstream version; it must match packaging/changelog.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs link come from dpkg-shlibdeps; listed here is only
# what no binary links: Qt's platform plugins (a window needs one, and Qt only
# recommends them), the window font, and Qt's own Polish texts (the file and
# print dialogs, a line edit's menu), which the window loads.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins (>= 6.4), fonts-wine, qt6-translations-l10n")
# Qt's Wayland platform: without it a Wayland session without Xwayland has no
# platform the window can open on.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_POST_BUILD_SCRIPTS ${PASMIR_PACKAGING_DIR}/installed_size.cmake)
if(TARGET pasmir_python)
  include(${PASMIR_PACKAGING_DIR}/python_package.cmake)
endif()
include(CPack)
