#include "CommandLineHelp.h"

const char* const kCommandLineHelp =
    "Usage: digitize [MAP]\n"
    "       digitize --help | --version\n"
    "\n"
    "A map digitizer: open a scanned map, give the map coordinates of its four\n"
    "edges (or of control points), then click features; each click becomes a\n"
    "numbered point with its map coordinates.\n"
    "\n"
    "  MAP         open this map image (JPEG, PNG, TIFF or BMP) at start-up;\n"
    "              without it the map chooser is shown\n"
    "  --help      show this text\n"
    "  --version   show the version\n"
    "\n"
    "A map's files sit beside the image and share its name: MAP.txt (the\n"
    "points), MAP.info (the calibration), MAP.positions, MAP.gcp (control\n"
    "points), and the exports MAP.kml, MAP.geojson, MAP.gpx and the world file.\n"
    "The program needs a display.\n";
