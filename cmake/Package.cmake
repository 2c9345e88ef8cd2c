# The Debian package (cpack -G DEB in the build folder; scripts/package):
# everything `cmake --install` puts under /usr, with its dependencies found
# by dpkg-shlibdeps from the programs and libraries it holds.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME maptools)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "MapTools developers <maptools@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "map digitizer and coordinate converter")
# The extended description, after the summary line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Two desktop programs for working with map coordinates.
.
digitize lists the map coordinates of features clicked on a scanned map,
calibrated by its edges or by control points, and exports them as text,
KML, GeoJSON, GPX and world files.
.
Tarvik (French user interface) converts coordinates between geodetic
systems and map projections through PROJ, one pair in its window or whole
files of points, also from the command line without a display.")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the libraries do not name: Qt's X11 and Wayland platforms, Qt's
# TIFF reader (scanned maps are often TIFF), and PROJ's database.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-image-formats-plugins, proj-data")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, qt6-translations-l10n")
include(CPack)
