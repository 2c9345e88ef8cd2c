// Transformations by control points: on sheets distorted by a known
// projective and a known order-2 polynomial, the right transformation
// finds 20 check points within half a pixel and the affine does not; the
// errors of each fit; and the fits that are refused, with their reasons.
#include "digitize/core/Transformation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using controlpoints::ControlPoint;
using georef::Method;
using georef::Transformation;

namespace {

constexpr double kPixelMetres = 2.5; // the sheets' nominal scale

// A 4000 x 3000 pixel sheet photographed at a slant: a homography onto
// Lambert-like coordinates, about 2.5 m a pixel.
QPointF slanted(QPointF p)
{
    const double w = 1 + 2e-5 * p.x() + 1.2e-5 * p.y();
    return QPointF(650000 + (2.5 * p.x() + 0.1 * p.y()) / w, 6800000 + (0.05 * p.x() - 2.5 * p.y()) / w);
}

// The same sheet bent by paper that shrank unevenly: an order-2 polynomial.
QPointF bent(QPointF p)
{
    const double u = p.x() / 4000, v = p.y() / 3000;
    return QPointF(650000 + 2.5 * p.x() + 60 * u * u - 45 * u * v + 30 * v * v,
                   6800000 - 2.5 * p.y() + 40 * u * v - 50 * v * v + 25 * u * u);
}

QList<ControlPoint> pointsOf(const std::function<QPointF(QPointF)>& sheet, const QList<QPointF>& pixels)
{
    QList<ControlPoint> points;
    for (const QPointF& p : pixels)
        points.push_back({p, sheet(p)});
    return points;
}

// Twelve control points over the sheet, as a user would spread them.
const QList<QPointF> kControlPixels = {{150, 120},   {2000, 90},   {3850, 160},  {3900, 1500},
                                       {3820, 2880}, {2010, 2920}, {130, 2850},  {90, 1480},
                                       {1100, 800},  {2950, 850},  {1050, 2200}, {2900, 2150}};

// The 20 check points: a 5 x 4 grid away from the control points.
QList<QPointF> checkPixels()
{
    QList<QPointF> pixels;
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 4; ++j)
            pixels << QPointF(400 + 800 * i, 350 + 750 * j);
    return pixels;
}

// The largest distance, in pixels, between the fit's and the truth's map
// coordinates over the check points.
double worstCheckPixels(const Transformation& fit, const std::function<QPointF(QPointF)>& sheet)
{
    double worst = 0;
    for (const QPointF& p : checkPixels()) {
        QPointF map;
        if (!fit.ToMap(p, &map))
            return INFINITY;
        const QPointF d = map - sheet(p);
        worst = std::max(worst, std::hypot(d.x(), d.y()) / kPixelMetres);
    }
    return worst;
}

} // namespace

TEST(Transformation, TheRightTransformationFindsTheCheckPointsWithinHalfAPixel)
{
    struct Case {
        const char* sheet;
        std::function<QPointF(QPointF)> truth;
        Method method;
        bool withinHalfAPixel;
    };
    const Case cases[] = {
        {"slanted", slanted, Method::Projective, true},
        {"slanted", slanted, Method::Affine, false},
        {"bent", bent, Method::Polynomial2, true},
        {"bent", bent, Method::Polynomial3, true},
        {"bent", bent, Method::Affine, false},
        {"bent", bent, Method::Projective, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sheet) + " / " + georef::MethodName(c.method).toStdString());
        const Transformation fit = Transformation::Fit(c.method, pointsOf(c.truth, kControlPixels));
        ASSERT_TRUE(fit.ok()) << fit.reason().toStdString();
        const double worst = worstCheckPixels(fit, c.truth);
        if (c.withinHalfAPixel) {
            EXPECT_LT(worst, 0.5);
            EXPECT_LT(fit.residuals().rmsPixels, 0.5);
        } else {
            EXPECT_GT(worst, 2.0);
            EXPECT_GT(fit.residuals().rmsPixels, 0.5) << "the residuals must tell the wrong choice";
        }
        // The way back agrees with the way there.
        QPointF map, back;
        ASSERT_TRUE(fit.ToMap(QPointF(1234, 2345), &map));
        ASSERT_TRUE(fit.ToPixel(map, &back));
        EXPECT_LT(std::hypot(back.x() - 1234, back.y() - 2345), c.withinHalfAPixel ? 0.5 : 5.0);
    }
}

TEST(Transformation, AMisplacedPointIsTheWorstByResidualOrLeaveOneOut)
{
    QList<ControlPoint> points = pointsOf(bent, kControlPixels);
    points[9].pixel += QPointF(8, -6); // clicked ten pixels off
    for (Method method : {Method::Affine, Method::Projective, Method::Polynomial2, Method::Polynomial3,
                          Method::ThinPlateSpline}) {
        SCOPED_TRACE(georef::MethodName(method).toStdString());
        const Transformation fit = Transformation::Fit(method, points);
        ASSERT_TRUE(fit.ok()) << fit.reason().toStdString();
        const georef::PointErrors& e = fit.errors();
        ASSERT_EQ(e.mapLength.size(), points.size());
        EXPECT_EQ(e.worst, 9);
        double sum = 0;
        for (int i = 0; i < points.size(); ++i) {
            // The map error and its length in pixels tell the same size.
            EXPECT_NEAR(e.pixelLength[i] * kPixelMetres, e.mapLength[i], 0.05 * e.mapLength[i] + 1e-6);
            sum += e.mapLength[i] * e.mapLength[i];
        }
        EXPECT_NEAR(e.rmsMap, std::sqrt(sum / points.size()), 1e-9);
        if (method == Method::ThinPlateSpline) {
            // It passes through every point: its residuals are nil, its
            // leave-one-out errors are not.
            EXPECT_LT(fit.residuals().rmsMap, 1e-6);
            EXPECT_GT(e.pixelLength[9], 5.0);
        } else {
            EXPECT_TRUE(fit.leaveOneOut().mapLength.isEmpty());
        }
    }
}

TEST(Transformation, TheAffineFitIsTheOneOfTheControlPointWindow)
{
    QList<ControlPoint> points = pointsOf(slanted, kControlPixels);
    const controlpoints::Fit window = controlpoints::FitAffine(points);
    const Transformation fit = Transformation::Fit(Method::Affine, points);
    ASSERT_TRUE(window.ok && fit.ok());
    for (const QPointF& p : checkPixels()) {
        QPointF map;
        ASSERT_TRUE(fit.ToMap(p, &map));
        EXPECT_NEAR(map.x(), window.transform.Map(p).x(), 1e-6);
        EXPECT_NEAR(map.y(), window.transform.Map(p).y(), 1e-6);
    }
    EXPECT_NEAR(fit.residuals().rmsMap, window.rmsMap, 1e-6);
    EXPECT_EQ(fit.residuals().worst, window.worst);
}

TEST(Transformation, FitsThatCannotBeDecidedAreRefusedWithTheReason)
{
    QList<QPointF> circle; // six points on one circle: a conic, which order 2 cannot tell from its own terms
    for (int i = 0; i < 6; ++i)
        circle << QPointF(2000 + 1000 * std::cos(i * M_PI / 3), 1500 + 1000 * std::sin(i * M_PI / 3));
    QList<QPointF> line;
    for (int i = 0; i < 12; ++i)
        line << QPointF(100 + 300 * i, 200 + 200 * i + (i % 2)); // off one line by a pixel at most
    QList<QPointF> twice = kControlPixels.mid(0, 5);
    twice << kControlPixels[2];
    struct Case {
        Method method;
        QList<QPointF> pixels;
        const char* reasonHolds;
    };
    const Case cases[] = {
        {Method::Affine, kControlPixels.mid(0, 2), "at least 3 control points; there are 2"},
        {Method::Projective, kControlPixels.mid(0, 3), "at least 4 control points; there are 3"},
        {Method::Polynomial2, kControlPixels.mid(0, 5), "at least 6 control points; there are 5"},
        {Method::Polynomial3, kControlPixels.mid(0, 9), "at least 10 control points; there are 9"},
        {Method::ThinPlateSpline, {}, "at least 3 control points; there are 0"},
        {Method::Affine, line, "too close to one line"},
        {Method::Projective, line, "too close to one line"},
        {Method::ThinPlateSpline, line, "too close to one line"},
        {Method::Polynomial2, circle, "too close to one line or curve"},
        {Method::ThinPlateSpline, twice, "Control points 3 and 6 are at the same place"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(georef::MethodName(c.method).toStdString() + ": " + c.reasonHolds);
        const Transformation fit = Transformation::Fit(c.method, pointsOf(bent, c.pixels));
        EXPECT_FALSE(fit.ok());
        EXPECT_TRUE(fit.reason().contains(QLatin1String(c.reasonHolds))) << fit.reason().toStdString();
        QPointF map;
        EXPECT_FALSE(fit.ToMap(QPointF(10, 10), &map));
    }
    // The circle with one more point off it decides order 2 again.
    QList<QPointF> decided = circle;
    decided << QPointF(2100, 1600);
    EXPECT_TRUE(Transformation::Fit(Method::Polynomial2, pointsOf(bent, decided)).ok());
}
