// The ellipsoid table. Where the EPSG dataset has the ellipsoid its defining
// values are used (semi-major axis with inverse flattening, or both axes when
// EPSG defines it that way); the EPSG code stands beside each row. The few
// that EPSG lacks take the published values of the NIMA/DMA datum tables
// (TR 8350.2), also as a and 1/f.
#include "Ellipsoids.h"

namespace tarvik {

namespace {

struct EllipsoidRow {
    long code;
    double a;             // semi-major axis, metres
    double inverseFlat;   // 1/f; 0 when b is given instead
    double b;             // semi-minor axis, metres; 0 when 1/f is given
};

constexpr EllipsoidRow kRows[] = {
    {0, 6378206.4, 0, 6356583.8},          // Clarke 1866, EPSG 7008
    {1, 6378249.145, 293.465, 0},          // Clarke 1880 (RGS), EPSG 7012
    {2, 6377397.155, 299.1528128, 0},      // Bessel 1841, EPSG 7004
    {3, 6378160.0, 298.247167427, 0},      // International 1967 = GRS 1967, EPSG 7036
    {4, 6378388.0, 297.0, 0},              // International 1909 (Hayford), EPSG 7022
    {5, 6378135.0, 298.26, 0},             // WGS 72, EPSG 7043
    {6, 6377276.345, 300.8017, 0},         // Everest 1830 (1937 Adjustment), EPSG 7015
    {7, 6378145.0, 298.25, 0},             // WGS 66 (= NWL 9D), EPSG 7025
    {8, 6378137.0, 298.257222101, 0},      // GRS 1980, EPSG 7019
    {9, 6377563.396, 299.3249646, 0},      // Airy 1830, EPSG 7001
    {10, 6377304.063, 300.8017, 0},        // Everest 1830 Modified, EPSG 7018
    {11, 6377340.189, 299.3249646, 0},     // Airy Modified 1849, EPSG 7002
    {12, 6378137.0, 298.257223563, 0},     // WGS 84, EPSG 7030
    {13, 6378155.0, 298.3, 0},             // South East Asia (Modified Fischer 1960), DMA
    {14, 6378160.0, 298.25, 0},            // Australian National Spheroid, EPSG 7003
    {15, 6378245.0, 298.3, 0},             // Krassowsky 1940, EPSG 7024
    {16, 6378270.0, 297.0, 0},             // Hough 1960, EPSG 7053
    {17, 6378166.0, 298.3, 0},             // Mercury 1960 (Fischer 1960), DMA
    {18, 6378150.0, 298.3, 0},             // Modified Mercury 1968 (Fischer 1968), DMA
    {19, 6370997.0, 0, 6370997.0},         // Sphere of 6370997 m, EPSG 7052
    {20, 6377483.865, 299.1528128, 0},     // Bessel Namibia, EPSG 7006 (7046 in metres)
    {21, 6377298.556, 300.8017, 0},        // Everest 1830 (1967 Definition), Sabah Sarawak, EPSG 7016
    {22, 6377301.243, 300.8017255, 0},     // Everest 1830 (1962 Definition), India 1956, EPSG 7044
    {23, 6377295.664, 300.8017, 0},        // Everest 1830 (RSO 1969), Malaysia 1969, EPSG 7056
    {24, 6377304.063, 300.8017, 0},        // Everest 1830 Modified, Malaysia-Singapore 1948, EPSG 7018
    {25, 6377309.613, 300.8017, 0},        // Everest (Pakistan), DMA
    {26, 6378388.0, 297.0, 0},             // Hayford 1924 = International 1924, EPSG 7022
    {27, 6378200.0, 298.3, 0},             // Helmert 1906, EPSG 7020
    {28, 6378160.0, 298.247, 0},           // Indonesian National Spheroid 1974, EPSG 7021
    {29, 6378160.0, 298.25, 0},            // South American 1969 = GRS 1967 Modified, EPSG 7050
    {30, 6378165.0, 298.3, 0},             // WGS 60, DMA
    {31, 6376523.0, 308.64, 0},            // Plessis 1817, EPSG 7027
};

} // namespace

bool EllipsoidAxes(long code, double* a, double* b)
{
    for (const EllipsoidRow& row : kRows) {
        if (row.code != code)
            continue;
        const double minor = row.b != 0 ? row.b : row.a * (1.0 - 1.0 / row.inverseFlat);
        if (a)
            *a = row.a;
        if (b)
            *b = minor;
        return true;
    }
    return false;
}

} // namespace tarvik
