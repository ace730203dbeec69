# cpack -G DEB: a Debian package of the installed tree, its library dependencies worked out from the
# binary, the binary stripped and its debug symbols split into element-tarvin-dbgsym (a .ddeb beside
# the package). The copyright file, changelog and manual page come from packaging/.
set(CPACK_PACKAGE_NAME element-tarvin)
set(CPACK_PACKAGE_VENDOR "Pellinor Ltd")
set(CPACK_PACKAGE_CONTACT "Pellinor Ltd <info@pellinor.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "drill for learning the names and symbols of the chemical elements")
# Lines of at most 80 characters; an empty line starts a new paragraph.
set(CPACK_PACKAGE_DESCRIPTION [[
Element Tarvin asks about 33 chemical elements, one question at a time:
the Names test shows a symbol and asks for the name, the Symbols test
shows a name and asks for the symbol. The answer is typed, picked from a
drop-down list or clicked among five choices, and judged at once; the
status bar keeps the running score.

The learner's options last from one run to the next, the result of every
run of ten answers or more is stored with the learner's name, and past
results can be listed and sorted by any column.]])
set(CPACK_PACKAGE_HOMEPAGE_URL "https://pellinor.example")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# A Debian revision of its own: the package is made from this tree, not from Debian's sources, but
# its changelog is changelog.Debian.gz as for any non-native package.
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)
# The window system plugins (X11 and Wayland) and the fonts the windows were drawn with are not
# libraries it links.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-wayland, fonts-liberation, fonts-arkpandora")
include(CPack)
