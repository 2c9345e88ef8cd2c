// State plane zones from GDAL's zone table and PROJ's database.
#include "StatePlane.h"

#include "EpsgDefinition.h"
#include "catalogue/CatalogueRecords.h"
#include "numbers/NumberText.h"
#include "platform/store/SearchPath.h"

#include <cstdlib>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <vector>

namespace tarvik {

namespace {

struct PjDeleter {
    void operator()(PJ* pj) const { proj_destroy(pj); }
};
using Pj = std::unique_ptr<PJ, PjDeleter>;

const char kTableName[] = "stateplane.csv";

// Where GDAL's data lies: GDAL_DATA, the Debian package's folder, then the
// program's own folder.
std::string ReadZoneTable()
{
    std::vector<std::string> folders;
    if (const char* gdalData = std::getenv("GDAL_DATA"))
        folders.emplace_back(gdalData);
    folders.emplace_back("/usr/share/gdal");
    folders.push_back(platform::ProgramDirectory());
    for (const std::string& folder : folders) {
        if (folder.empty())
            continue;
        std::ifstream in(folder + "/" + kTableName, std::ios::binary);
        if (in) {
            std::ostringstream text;
            text << in.rdbuf();
            return text.str();
        }
    }
    return std::string();
}

const std::string& ZoneTable()
{
    static std::once_flag once;
    static std::string table;
    std::call_once(once, [] { table = ReadZoneTable(); });
    return table;
}

// A field of the table without its quotes.
std::string Unquoted(std::string field)
{
    if (field.size() >= 2 && field.front() == '"' && field.back() == '"')
        field = field.substr(1, field.size() - 2);
    return field;
}

// The projection step of a conversion's PROJ string, without the
// ellipsoid: PROJ writes the conversion as a pipeline that also swaps the
// axes and turns degrees into radians and metres into the system's unit.
std::string ProjectionStep(const std::string& conversion)
{
    static const char* const kNotProjection[] = {"+proj=pipeline", "+proj=axisswap", "+proj=unitconvert"};
    static const char* const kEllipsoidKeys[] = {"+ellps=", "+a=", "+b=", "+rf=", "+R=", "+es=", "+e="};
    std::istringstream tokens(conversion);
    std::string token, step, found;
    auto close = [&] {
        bool projection = !step.empty();
        for (const char* other : kNotProjection)
            projection = projection && step.rfind(other, 0) != 0;
        if (projection && found.empty())
            found = step;
        step.clear();
    };
    while (tokens >> token) {
        if (token == "+step") {
            close();
            continue;
        }
        bool ellipsoid = false;
        for (const char* key : kEllipsoidKeys)
            ellipsoid = ellipsoid || token.rfind(key, 0) == 0;
        if (!ellipsoid)
            step += (step.empty() ? "" : " ") + token;
    }
    close();
    return found;
}

long Integer(const std::string& text)
{
    const numtext::LeadingInteger read = numtext::ReadLeadingInteger(text);
    return read.length == text.size() && read.length > 0 ? static_cast<long>(read.value) : -1;
}

} // namespace

int StatePlaneEpsg(const std::string& table, int zone, int datum)
{
    // Columns: ID, STATE, ZONE, PROJ_METHOD, DATUM, USGS_CODE, EPSG_PCS_CODE.
    const std::string datumName = datum == 27 ? "NAD27" : "NAD83";
    std::istringstream lines(table);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::vector<std::string> fields = catalogue::SplitFields(line);
        if (fields.size() < 7 || Unquoted(fields[4]) != datumName || Integer(Unquoted(fields[5])) != zone)
            continue;
        const long epsg = Integer(Unquoted(fields[6]));
        return epsg > 0 ? static_cast<int>(epsg) : 0;
    }
    return 0;
}

StatePlaneZone FindStatePlaneZone(PJ_CONTEXT* context, int zone, int datum)
{
    StatePlaneZone found;
    const std::string zoneText = numtext::Integer(zone) + " (NAD" + numtext::Integer(datum) + ")";
    const std::string& table = ZoneTable();
    if (table.empty()) {
        found.problem = std::string("la table des zones State plane (") + kTableName +
                        " des données de GDAL, paquet gdal-data) est introuvable";
        return found;
    }
    found.epsg = StatePlaneEpsg(table, zone, datum);
    if (found.epsg == 0) {
        found.problem = "la zone State plane " + zoneText + " n'est pas dans la table des zones";
        return found;
    }
    const std::string code = numtext::Integer(found.epsg);
    Pj crs(proj_create_from_database(context, "EPSG", code.c_str(), PJ_CATEGORY_CRS, 0, nullptr));
    Pj conversion(crs ? proj_crs_get_coordoperation(context, crs.get()) : nullptr);
    Pj geodetic(crs ? proj_crs_get_geodetic_crs(context, crs.get()) : nullptr);
    // The conversion alone: its lengths in metres whatever the axes' unit
    // (the NAD27 zones count in US survey feet), as the catalogue counts.
    const char* keys = conversion ? proj_as_proj_string(context, conversion.get(), PJ_PROJ_5, nullptr) : nullptr;
    const char* geodeticCode = geodetic ? proj_get_id_code(geodetic.get(), 0) : nullptr;
    EpsgRecord system;
    if (!keys || !geodeticCode ||
        !DefinitionFromEpsg(context, static_cast<int>(numtext::ReadLeadingInteger(geodeticCode).value), &system)) {
        found.problem = "PROJ ne décrit pas la zone State plane " + zoneText + " (EPSG:" + code + ")" +
                        (system.message.empty() ? std::string() : " : " + system.message);
        return found;
    }
    found.projection = ProjectionStep(keys);
    if (found.projection.empty()) {
        found.problem = "PROJ ne décrit pas la projection de la zone State plane " + zoneText + " (EPSG:" + code + ")";
        return found;
    }
    found.systemLine = system.line;
    return found;
}

} // namespace tarvik
