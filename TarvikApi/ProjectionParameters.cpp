// Projection parameters to PROJ strings, one function per projection family.
#include "ProjectionParameters.h"

#include "AngleText.h"
#include "Definition.h"
#include "ProjString.h"

#include <cmath>
#include <cstdlib>

namespace tarvik {

namespace {

constexpr double kDegree = M_PI / 180.0;
// The grid of EPSG method 9803 (Lambert 72) is turned by this angle against
// the 2SP cone; moving the central meridian by it divided by n does the same.
constexpr double kLambert72GridAngleArcSeconds = 29.2985;

// Reads the catalogue parameters of one projection. A used parameter that is
// missing or does not read marks the whole set bad.
class Params {
public:
    explicit Params(const std::vector<std::string>& texts) : m_texts(texts) {}

    double Angle(int k)
    {
        const std::string* text = Text(k);
        if (!text)
            return 0;
        if (IsBlank(*text))
            return 0;
        double degrees = 0;
        if (!ParseAngleDegrees(text->c_str(), &degrees))
            m_ok = false;
        return degrees;
    }
    double Number(int k)
    {
        const std::string* text = Text(k);
        double value = 0;
        if (text && !ReadDecimal(*text, &value))
            m_ok = false;
        return value;
    }
    bool Ok() const { return m_ok; }
    void Fail() { m_ok = false; }

private:
    const std::string* Text(int k)
    {
        if (k < 1 || k > static_cast<int>(m_texts.size())) {
            m_ok = false;
            return nullptr;
        }
        return &m_texts[k - 1];
    }
    static bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t") == std::string::npos; }

    const std::vector<std::string>& m_texts;
    bool m_ok = true;
};

// Parameters 5 and 6 of nearly every type: false easting and northing.
void AddFalseOrigin(std::string& s, Params& p)
{
    Add(s, "x_0", p.Number(5));
    Add(s, "y_0", p.Number(6));
}

// Ends a setup: its PROJ string, and whether every parameter read.
int Done(const std::string& definition, const Params& p, ProjectionSetup* setup)
{
    setup->definition = definition;
    return p.Ok() ? SETUP_OK : SETUP_BAD_PARAMETER;
}

// Types whose parameters are 3 central meridian, 4 latitude of origin, 5 and 6.
std::string CentreAndOrigin(const char* method, Params& p)
{
    std::string s = std::string("+proj=") + method;
    Add(s, "lon_0", p.Angle(3));
    Add(s, "lat_0", p.Angle(4));
    AddFalseOrigin(s, p);
    return s;
}

// Types whose parameters are 3 central meridian, 5 and 6 (world maps).
std::string CentralMeridianOnly(const char* method, Params& p)
{
    std::string s = std::string("+proj=") + method;
    Add(s, "lon_0", p.Angle(3));
    AddFalseOrigin(s, p);
    return s;
}

// Conic types: 1 and 2 the standard parallels (given here, as some types
// derive them), 3 the central meridian, 4 the latitude of origin, 5 and 6.
std::string TwoParallelConic(const char* method, double phi1, double phi2, double lon0, Params& p)
{
    std::string s = std::string("+proj=") + method;
    Add(s, "lat_1", phi1);
    Add(s, "lat_2", phi2);
    Add(s, "lon_0", lon0);
    Add(s, "lat_0", p.Angle(4));
    AddFalseOrigin(s, p);
    return s;
}

int Utm(Params& p, ProjectionSetup* setup)
{
    double zoneNumber = p.Number(1);
    if (!p.Ok() || zoneNumber != std::floor(zoneNumber) || std::fabs(zoneNumber) > 60)
        return SETUP_BAD_PARAMETER;
    int zone = static_cast<int>(zoneNumber);
    bool south = zone < 0;
    if (zone == 0) {
        // The zone of a point: parameter 2 its longitude, 3 its latitude.
        const double lon = p.Angle(2);
        const double lat = p.Angle(3);
        if (!p.Ok() || lon < -180 || lon > 180 || lat < -90 || lat > 90)
            return SETUP_BAD_PARAMETER;
        zone = static_cast<int>(std::floor((lon + 180) / 6)) + 1;
        if (zone > 60)
            zone = 60;
        south = lat < 0;
    }
    zone = std::abs(zone);
    setup->definition = "+proj=utm +algo=poder_engsager +zone=" + std::to_string(zone) + (south ? " +south" : "");
    setup->convergence = ConvergenceKind::Transverse;
    setup->centralMeridian = (zone * 6 - 183) * kDegree;
    return SETUP_OK;
}

int TransverseMercator(Params& p, ProjectionSetup* setup)
{
    const double k0 = p.Number(1);
    const double lon0 = p.Angle(3);
    if (!(k0 > 0))
        p.Fail();
    std::string s = "+proj=tmerc +algo=poder_engsager";
    Add(s, "k_0", k0);
    Add(s, "lon_0", lon0);
    Add(s, "lat_0", p.Angle(4));
    AddFalseOrigin(s, p);
    setup->convergence = ConvergenceKind::Transverse;
    setup->centralMeridian = lon0 * kDegree;
    return Done(s, p, setup);
}

// Lambert conformal conic with two standard parallels (1 and 2); Lambert 72
// turns the grid by the angle of EPSG method 9803.
int LambertConic(Params& p, double a, double b, bool belgian, ProjectionSetup* setup)
{
    const double phi1 = p.Angle(1), phi2 = p.Angle(2);
    double lon0 = p.Angle(3);
    const double n = LambertConeConstant(phi1 * kDegree, phi2 * kDegree, a, b);
    if (!p.Ok() || !std::isfinite(n) || n == 0)
        return SETUP_BAD_PARAMETER;
    if (belgian)
        lon0 += kLambert72GridAngleArcSeconds / 3600.0 / n;
    setup->convergence = ConvergenceKind::Conic;
    setup->centralMeridian = lon0 * kDegree;
    setup->coneConstant = n;
    return Done(TwoParallelConic("lcc", phi1, phi2, lon0, p), p, setup);
}

// Lambert conformal conic with one standard parallel at the latitude of
// origin and a scale factor (EPSG method 9801).
int LambertConicOneParallel(Params& p, ProjectionSetup* setup)
{
    const double k0 = p.Number(1);
    const double lon0 = p.Angle(3);
    const double lat0 = p.Angle(4);
    if (!(k0 > 0) || lat0 == 0)
        p.Fail();
    std::string s = "+proj=lcc";
    Add(s, "lat_1", lat0);
    Add(s, "lat_0", lat0);
    Add(s, "k_0", k0);
    Add(s, "lon_0", lon0);
    AddFalseOrigin(s, p);
    setup->convergence = ConvergenceKind::Conic;
    setup->centralMeridian = lon0 * kDegree;
    setup->coneConstant = std::sin(lat0 * kDegree);
    return Done(s, p, setup);
}

// Normal-aspect cylindrical types: 3 central meridian, 4 latitude of true
// scale, 5 and 6. Their meridians are grid north.
int CylindricalTrueScale(const char* method, Params& p, ProjectionSetup* setup)
{
    std::string s = std::string("+proj=") + method;
    Add(s, "lon_0", p.Angle(3));
    Add(s, "lat_ts", p.Angle(4));
    AddFalseOrigin(s, p);
    setup->convergence = ConvergenceKind::Zero;
    return Done(s, p, setup);
}

// Parameter 3 is the longitude below the pole, 4 the latitude of true scale,
// whose sign chooses the pole.
int PolarStereographic(Params& p, ProjectionSetup* setup)
{
    const double latTs = p.Angle(4);
    std::string s = "+proj=stere";
    Add(s, "lat_0", latTs < 0 ? -90.0 : 90.0);
    Add(s, "lat_ts", latTs);
    Add(s, "lon_0", p.Angle(3));
    AddFalseOrigin(s, p);
    return Done(s, p, setup);
}

// Equidistant conic: variant A has one standard parallel (1), variant B two.
int EquidistantConic(Params& p, bool twoParallels, ProjectionSetup* setup)
{
    const double phi1 = p.Angle(1);
    const double phi2 = twoParallels ? p.Angle(2) : phi1;
    return Done(TwoParallelConic("eqdc", phi1, phi2, p.Angle(3), p), p, setup);
}

int VerticalPerspective(Params& p, ProjectionSetup* setup)
{
    const double height = p.Number(1);
    if (!(height > 0))
        p.Fail();
    std::string s = "+proj=nsper";
    Add(s, "h", height);
    Add(s, "lon_0", p.Angle(3));
    Add(s, "lat_0", p.Angle(4));
    AddFalseOrigin(s, p);
    return Done(s, p, setup);
}

// Van der Grinten has no latitude of origin in PROJ: parameter 4 is honoured
// by moving that latitude on the central meridian to the false northing.
int VanDerGrinten(Params& p, ProjectionSetup* setup)
{
    const double lon0 = p.Angle(3);
    std::string s = "+proj=vandg";
    Add(s, "lon_0", lon0);
    Add(s, "x_0", p.Number(5));
    setup->centralMeridian = lon0 * kDegree;
    setup->shiftNorthingToOrigin = true;
    setup->originLatitude = p.Angle(4) * kDegree;
    setup->falseNorthing = p.Number(6);
    return Done(s, p, setup);
}

// Hotine oblique Mercator in GCTP's form: the grid origin is the natural
// origin, where the centre line crosses the equator of the aposphere (EPSG
// method 9812, as in the state plane grid of Alaska zone 1), and the grid is
// turned to the centre line's azimuth. A by two points on the centre line
// and the latitude of the centre, B by the centre point and the azimuth.
int HotineObliqueMercator(Params& p, bool byAzimuth, ProjectionSetup* setup)
{
    const double k0 = p.Number(1);
    if (!(k0 > 0))
        p.Fail();
    std::string s = "+proj=omerc +no_uoff";
    Add(s, "k_0", k0);
    if (byAzimuth) {
        Add(s, "alpha", p.Angle(2));
        Add(s, "lonc", p.Angle(3));
        Add(s, "lat_0", p.Angle(4));
    } else {
        Add(s, "lat_0", p.Angle(4));
        Add(s, "lon_1", p.Angle(7));
        Add(s, "lat_1", p.Angle(8));
        Add(s, "lon_2", p.Angle(9));
        Add(s, "lat_2", p.Angle(10));
    }
    AddFalseOrigin(s, p);
    return Done(s, p, setup);
}

// Space oblique Mercator B: 1 the Landsat number, 2 the path.
int SpaceObliqueLandsat(Params& p, ProjectionSetup* setup)
{
    const double satellite = p.Number(1), path = p.Number(2);
    if (satellite != std::floor(satellite) || path != std::floor(path))
        p.Fail();
    std::string s = "+proj=lsat";
    s += " +lsat=" + std::to_string(static_cast<long>(satellite));
    s += " +path=" + std::to_string(static_cast<long>(path));
    AddFalseOrigin(s, p);
    return Done(s, p, setup);
}

int OblatedEqualArea(Params& p, ProjectionSetup* setup)
{
    std::string s = "+proj=oea";
    Add(s, "m", p.Number(1));
    Add(s, "n", p.Number(2));
    Add(s, "lon_0", p.Angle(3));
    Add(s, "lat_0", p.Angle(4));
    Add(s, "theta", p.Angle(7));
    AddFalseOrigin(s, p);
    return Done(s, p, setup);
}

// Bonne: parameter 4 is the standard parallel, which is also the latitude of
// the natural origin.
int Bonne(Params& p, ProjectionSetup* setup)
{
    std::string s = "+proj=bonne";
    Add(s, "lat_1", p.Angle(4));
    Add(s, "lon_0", p.Angle(3));
    AddFalseOrigin(s, p);
    return Done(s, p, setup);
}

int Simple(const std::string& definition, const Params& p, ProjectionSetup* setup,
           ConvergenceKind convergence = ConvergenceKind::Factors)
{
    setup->convergence = convergence;
    return Done(definition, p, setup);
}

} // namespace

double LambertConeConstant(double phi1, double phi2, double a, double b)
{
    const double e2 = 1 - (b * b) / (a * a);
    const double e = std::sqrt(e2);
    auto m = [&](double phi) { return std::cos(phi) / std::sqrt(1 - e2 * std::sin(phi) * std::sin(phi)); };
    auto t = [&](double phi) {
        const double es = e * std::sin(phi);
        return std::tan(M_PI / 4 - phi / 2) / std::pow((1 - es) / (1 + es), e / 2);
    };
    if (std::fabs(phi1 - phi2) < 1e-12)
        return std::sin(phi1);
    return (std::log(m(phi1)) - std::log(m(phi2))) / (std::log(t(phi1)) - std::log(t(phi2)));
}

std::string EllipsoidDefinition(double a, double b)
{
    std::string s;
    Add(s, "a", a);
    Add(s, "b", b);
    return s;
}

int SetupProjection(int code, const std::vector<std::string>& params, double a, double b,
                    ProjectionSetup* setup)
{
    Params p(params);
    *setup = ProjectionSetup();
    switch (code) {
    case 1: return Utm(p, setup);
    case 2: return SETUP_UNSUPPORTED; // State plane: no zone in the catalogue
    case 3: return Done(TwoParallelConic("aea", p.Angle(1), p.Angle(2), p.Angle(3), p), p, setup);
    case 4: return LambertConic(p, a, b, false, setup);
    case 5: return CylindricalTrueScale("merc", p, setup);
    case 6: return PolarStereographic(p, setup);
    case 7: return Simple(CentreAndOrigin("poly", p), p, setup);
    case -80: return EquidistantConic(p, false, setup);
    case -81: return EquidistantConic(p, true, setup);
    case 9: return TransverseMercator(p, setup);
    case 10: return Simple(CentreAndOrigin("stere", p), p, setup);
    case 11: return Simple(CentreAndOrigin("laea", p), p, setup);
    case 12: return Simple(CentreAndOrigin("aeqd", p), p, setup);
    case 13: return Simple(CentreAndOrigin("gnom", p), p, setup);
    case 14: return Simple(CentreAndOrigin("ortho", p), p, setup);
    case 15: return VerticalPerspective(p, setup);
    case 16: return Simple(CentralMeridianOnly("sinu", p), p, setup);
    case 17: return CylindricalTrueScale("eqc", p, setup);
    case 18: return Simple(CentralMeridianOnly("mill", p), p, setup, ConvergenceKind::Zero);
    case 19: return VanDerGrinten(p, setup);
    case -200: return HotineObliqueMercator(p, false, setup);
    case -201: return HotineObliqueMercator(p, true, setup);
    case 21: return Simple(CentralMeridianOnly("robin", p), p, setup);
    case -220: return SETUP_UNSUPPORTED; // general space oblique Mercator: not in PROJ
    case -221: return SpaceObliqueLandsat(p, setup);
    case 23: {
        std::string s = "+proj=alsk";
        AddFalseOrigin(s, p);
        return Simple(s, p, setup);
    }
    case 24: return Simple("+proj=igh", p, setup);
    case 25: return Simple(CentralMeridianOnly("moll", p), p, setup);
    case 26: return SETUP_UNSUPPORTED; // interrupted Mollweide: not in PROJ
    case 27: return Simple(CentralMeridianOnly("hammer", p), p, setup);
    case 28: return Simple(CentralMeridianOnly("wag4", p), p, setup);
    case 29: return Simple(CentralMeridianOnly("wag7", p), p, setup);
    case 30: return OblatedEqualArea(p, setup);
    case 31: return Simple(CentreAndOrigin("somerc +k_0=1", p), p, setup); // swisstopo: scale 1 at the centre
    case 32: return LambertConic(p, a, b, true, setup);
    case 33: return Bonne(p, setup);
    case 34: return LambertConicOneParallel(p, setup);
    default: return SETUP_UNKNOWN_TYPE;
    }
}

} // namespace tarvik
