// Meridian convergence: closed forms for the families used most, PROJ's
// factors for the rest.
#include "Convergence.h"

#include <cmath>
#include <complex>

namespace tarvik {

namespace {

// Longitude difference brought into [-pi, pi].
inline double Wrap(double lam)
{
    return lam >= -M_PI && lam <= M_PI ? lam : std::remainder(lam, 2 * M_PI);
}

} // namespace

ConvergenceModel::ConvergenceModel(const ProjectionSetup& setup, double a, double b, PJ* pj)
    : m_kind(setup.convergence), m_pj(pj), m_lon0(setup.centralMeridian), m_n(setup.coneConstant)
{
    if (m_kind != ConvergenceKind::Transverse)
        return;
    // Krüger's series in the third flattening n, to order 6 (Karney 2011,
    // "Transverse Mercator with an accuracy of a few nanometers", eq. 35).
    const double f = (a - b) / a;
    m_e = std::sqrt(f * (2 - f));
    const double n = f / (2 - f);
    const double n2 = n * n, n3 = n2 * n, n4 = n3 * n, n5 = n4 * n, n6 = n5 * n;
    m_alpha[0] = n / 2 - 2 * n2 / 3 + 5 * n3 / 16 + 41 * n4 / 180 - 127 * n5 / 288 + 7891 * n6 / 37800;
    m_alpha[1] = 13 * n2 / 48 - 3 * n3 / 5 + 557 * n4 / 1440 + 281 * n5 / 630 - 1983433 * n6 / 1935360;
    m_alpha[2] = 61 * n3 / 240 - 103 * n4 / 140 + 15061 * n5 / 26880 + 167603 * n6 / 181440;
    m_alpha[3] = 49561 * n4 / 161280 - 179 * n5 / 168 + 6601661 * n6 / 7257600;
    m_alpha[4] = 34729 * n5 / 80640 - 3418889 * n6 / 1995840;
    m_alpha[5] = 212378941 * n6 / 319334400;
}

double ConvergenceModel::At(double lam, double phi) const
{
    switch (m_kind) {
    case ConvergenceKind::Zero:
        return 0;
    case ConvergenceKind::Conic:
        return m_n * Wrap(lam - m_lon0);
    case ConvergenceKind::Transverse:
        return Transverse(lam, phi);
    case ConvergenceKind::Factors:
        break;
    }
    if (!m_pj)
        return 0;
    PJ_COORD lp = proj_coord(lam, phi, 0, 0);
    PJ_FACTORS factors = proj_factors(m_pj, lp);
    if (proj_errno(m_pj) != 0) {
        proj_errno_reset(m_pj);
        return 0;
    }
    return std::isfinite(factors.meridian_convergence) ? factors.meridian_convergence : 0;
}

// gamma = gamma' + gamma'': the convergence of the Gauss-Schreiber sphere,
// then the turn that the series from the sphere to the ellipsoid adds
// (Karney 2011, eqs. 12 and 14). The sines and cosines of 2 xi' and the
// hyperbolic ones of 2 eta' follow from tau' and lambda without further
// transcendental calls, and the two angles are added as complex arguments.
double ConvergenceModel::Transverse(double lam, double phi) const
{
    lam = Wrap(lam - m_lon0);
    const double sphi = std::sin(phi), cphi = std::cos(phi);
    if (cphi <= 0)
        return 0; // at a pole the meridians meet; no convergence
    const double tau = sphi / cphi;
    const double sigma = std::sinh(m_e * std::atanh(m_e * sphi));
    const double taup = tau * std::sqrt(1 + sigma * sigma) - sigma * std::sqrt(1 + tau * tau);
    const double sl = std::sin(lam), cl = std::cos(lam);

    // xi' = atan2(tau', cos lambda), sinh eta' = sin lambda / hypot(tau', cos lambda).
    const double r2 = taup * taup + cl * cl;
    const double sin2xi = 2 * taup * cl / r2, cos2xi = (cl * cl - taup * taup) / r2;
    const double sinhEta = sl / std::sqrt(r2), coshEta2 = 1 + sinhEta * sinhEta;
    const double sinh2eta = 2 * sinhEta * std::sqrt(coshEta2), cosh2eta = 2 * coshEta2 - 1;

    // d(zeta)/d(zeta') = 1 + sum 2j alpha_j cos(2j zeta'), zeta' = xi' + i eta';
    // the cosines of the multiples follow from cos(2 zeta') by recurrence.
    const std::complex<double> c1(cos2xi * cosh2eta, -sin2xi * sinh2eta);
    std::complex<double> previous(1, 0), current = c1, sum(0, 0);
    for (int j = 1; j <= 6; ++j) {
        sum += 2.0 * j * m_alpha[j - 1] * current;
        const std::complex<double> next = 2.0 * c1 * current - previous;
        previous = current;
        current = next;
    }
    // gamma'' = atan2(q', p') with p' - i q' the derivative above.
    const std::complex<double> turn(1 + sum.real(), -sum.imag());
    const std::complex<double> sphere(cl * std::sqrt(1 + taup * taup), sl * taup);
    return std::arg(sphere * turn);
}

} // namespace tarvik
