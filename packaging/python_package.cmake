# Included from package.cmake when the Python module is built: the module as a
# second Debian package, python3-pasmir, made of the install component
# "python", and the FreeCAD add-on over it as a third, freecad-pasmir
# (component "freecad"); everything else (the component every other
# install() falls in) stays the package pasmir.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL Unspecified python freecad)
set(CPACK_DEBIAN_UNSPECIFIED_PACKAGE_NAME pasmir)
# Qt's Wayland platform is the window's; cpack would give a project-wide
# Recommends to every package.
set(CPACK_DEBIAN_UNSPECIFIED_PACKAGE_RECOMMENDS "${CPACK_DEBIAN_PACKAGE_RECOMMENDS}")
unset(CPACK_DEBIAN_PACKAGE_RECOMMENDS)

set(PASMIR_PYTHON_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/python3-pasmir)
install(FILES ${PASMIR_PACKAGING_DIR}/copyright ${PASMIR_COMPRESSED_DIR}/changelog.Debian.gz
        DESTINATION ${PASMIR_PYTHON_DOC_DIR} COMPONENT python)
install(FILES ${PASMIR_PACKAGING_DIR}/lintian/python3-pasmir
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides COMPONENT python)

set(CPACK_DEBIAN_PYTHON_PACKAGE_NAME python3-pasmir)
set(CPACK_DEBIAN_PYTHON_PACKAGE_SECTION python)
# The data files come from pasmir, of this very build; the module is built for
# one minor version of the interpreter (its file name says which), so it
# depends on that one.
math(EXPR PASMIR_PYTHON_NEXT_MINOR "${Python_VERSION_MINOR} + 1")
set(CPACK_DEBIAN_PYTHON_PACKAGE_DEPENDS
    "pasmir (= ${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE}), python3 (>= ${Python_VERSION_MAJOR}.${Python_VERSION_MINOR}), python3 (<< ${Python_VERSION_MAJOR}.${PASMIR_PYTHON_NEXT_MINOR})")
file(READ ${PASMIR_PACKAGING_DIR}/python_description.txt PASMIR_PYTHON_DESCRIPTION)
set(CPACK_DEBIAN_PYTHON_DESCRIPTION "${PASMIR_PYTHON_DESCRIPTION}")
# cpack would put the one project-wide summary before each package's
# description; each package gives its own first line instead.
file(READ ${CPACK_PACKAGE_DESCRIPTION_FILE} PASMIR_MAIN_DESCRIPTION)
set(CPACK_DEBIAN_UNSPECIFIED_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION_SUMMARY}\n${PASMIR_MAIN_DESCRIPTION}")
unset(CPACK_PACKAGE_DESCRIPTION_SUMMARY)

# freecad-pasmir: the add-on's Python files and icon in FreeCAD's system Mod
# folder, for every architecture; its figures come from python3-pasmir of this
# very build, in the Python of Debian's FreeCAD (freecad-python3).
set(PASMIR_FREECAD_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/freecad-pasmir)
install(FILES ${PASMIR_PACKAGING_DIR}/copyright ${PASMIR_COMPRESSED_DIR}/changelog.Debian.gz
        DESTINATION ${PASMIR_FREECAD_DOC_DIR} COMPONENT freecad)
install(FILES ${PASMIR_PACKAGING_DIR}/lintian/freecad-pasmir
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides COMPONENT freecad)
set(CPACK_DEBIAN_FREECAD_PACKAGE_NAME freecad-pasmir)
set(CPACK_DEBIAN_FREECAD_PACKAGE_SECTION science)
set(CPACK_DEBIAN_FREECAD_PACKAGE_ARCHITECTURE all)
set(CPACK_DEBIAN_FREECAD_PACKAGE_SHLIBDEPS OFF)
set(CPACK_DEBIAN_FREECAD_PACKAGE_DEPENDS
    "python3-pasmir (= ${PROJECT_VERSION}-${CPACK_DEBIAN_PACKAGE_RELEASE}), freecad-python3 (>= 0.20)")
file(READ ${PASMIR_PACKAGING_DIR}/freecad_description.txt PASMIR_FREECAD_DESCRIPTION)
set(CPACK_DEBIAN_FREECAD_DESCRIPTION "${PASMIR_FREECAD_DESCRIPTION}")
