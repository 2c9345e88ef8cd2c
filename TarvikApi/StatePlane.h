#pragma once
// State plane zones: a zone's USGS code and its datum (NAD27 or NAD83) give
// its EPSG system through the zone table of GDAL's data (stateplane.csv);
// PROJ's database gives that system's projection and geodetic system.
#include <proj.h>

#include <string>

namespace tarvik {

struct StatePlaneZone {
    int epsg = 0;                // the zone's projected system
    std::string projection;      // its conversion as PROJ keys, lengths in metres, no ellipsoid
    std::string systemLine;      // its geodetic system as a catalogue line (EPSG<code>)
    std::string problem;         // why the zone cannot be had, in French; empty on success
};

// The zone of USGS code `zone` on datum 27 or 83.
StatePlaneZone FindStatePlaneZone(PJ_CONTEXT* context, int zone, int datum);

// The EPSG code of a zone from the zone table's text (stateplane.csv), 0
// when the table has no such zone.
int StatePlaneEpsg(const std::string& table, int zone, int datum);

} // namespace tarvik
