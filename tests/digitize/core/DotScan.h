#pragma once
// A scan with bright square dots at known pixels, and finding a dot again
// in an image GDAL wrote: its brightness-weighted centre, in that image's
// pixels, near where it is expected.
#include "digitize/core/Transformation.h"

#include <gdal.h>
#include <gtest/gtest.h>

#include <QImage>
#include <QList>
#include <QPointF>

#include <cmath>
#include <vector>

namespace dotscan {

// Dots of 3 x 3 pixels on black, each centred on a pixel's centre (x.5).
inline QImage Scan(int width, int height, const QList<QPointF>& dots)
{
    QImage scan(width, height, QImage::Format_Grayscale8);
    scan.fill(0);
    for (const QPointF& d : dots)
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                scan.setPixel(int(d.x()) + dx, int(d.y()) + dy, qRgb(255, 255, 255));
    return scan;
}

struct Band {
    int width = 0, height = 0;
    std::vector<float> values;
};

inline bool Read(GDALDatasetH ds, Band* band)
{
    band->width = GDALGetRasterXSize(ds);
    band->height = GDALGetRasterYSize(ds);
    band->values.resize(size_t(band->width) * size_t(band->height));
    return GDALRasterIO(GDALGetRasterBand(ds, 1), GF_Read, 0, 0, band->width, band->height, band->values.data(),
                        band->width, band->height, GDT_Float32, 0, 0)
           == CE_None;
}

// The pixel position of map coordinates in an image with this geotransform.
inline QPointF PixelOf(const double gt[6], QPointF map)
{
    const double det = gt[1] * gt[5] - gt[2] * gt[4];
    const double dx = map.x() - gt[0], dy = map.y() - gt[3];
    return QPointF((gt[5] * dx - gt[2] * dy) / det, (-gt[4] * dx + gt[1] * dy) / det);
}

// The dot's centre within 5 pixels of near; NaN when there is none.
inline QPointF Centre(const Band& band, QPointF near)
{
    double sum = 0, sx = 0, sy = 0;
    for (int row = int(near.y()) - 5; row <= int(near.y()) + 5; ++row)
        for (int col = int(near.x()) - 5; col <= int(near.x()) + 5; ++col) {
            if (row < 0 || col < 0 || row >= band.height || col >= band.width)
                continue;
            const double value = band.values[size_t(row) * size_t(band.width) + size_t(col)];
            sum += value;
            sx += value * (col + 0.5);
            sy += value * (row + 0.5);
        }
    return sum > 0 ? QPointF(sx / sum, sy / sum) : QPointF(NAN, NAN);
}

// Every dot of the scan lies in the image within half a pixel of where the
// fit puts it.
inline void ExpectDotsWhereTheFitPutsThem(GDALDatasetH image, const georef::Transformation& fit,
                                          const QList<QPointF>& dots)
{
    double gt[6];
    ASSERT_EQ(GDALGetGeoTransform(image, gt), CE_None);
    Band band;
    ASSERT_TRUE(Read(image, &band));
    for (const QPointF& d : dots) {
        QPointF map;
        ASSERT_TRUE(fit.ToMap(d, &map));
        const QPointF expected = PixelOf(gt, map);
        const QPointF found = Centre(band, expected);
        EXPECT_LT(std::hypot(found.x() - expected.x(), found.y() - expected.y()), 0.5)
            << "the dot at " << d.x() << ", " << d.y() << " is not where the fit puts it";
    }
}

} // namespace dotscan
