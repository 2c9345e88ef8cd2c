// DoCalcul against a bare proj_trans on the equivalent PROJ pipeline, one
// point per call on both sides, for two cached pairs of the starter
// catalogue. Prints the time per point and the ratio ours / PROJ.
//
//   engine_bench [points]      (default 1000000)
#include "TarvikApi/CRivuzodion.h"
#include "numbers/FloatFormat.h"
#include "numbers/NumberText.h"
#include "platform/store/Store.h"

#include <proj.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr double kDeg = M_PI / 180.0;
constexpr int kRuns = 5; // best of

using Clock = std::chrono::steady_clock;

std::string ExecutableDirectory()
{
    char buffer[4096];
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0)
        return ".";
    std::string path(buffer, n);
    return path.substr(0, path.rfind('/'));
}

template <class F>
double Seconds(F run)
{
    const auto start = Clock::now();
    run();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A number in a printf-style layout, written by the number-text module.
std::string Shown(const char* layout, double value)
{
    return numtext::FormatFloat(*numtext::ParseFloatLayout(layout), value);
}

struct Case {
    const char* title;
    const char* source;
    const char* target;
    const char* pipeline; // the same transformation, written for PROJ
    bool geographicInput; // (lat, lon) radians for DoCalcul, (lon, lat) for PROJ
    double lo0, hi0, lo1, hi1; // input ranges
};

void Run(CRivuzodion& engine, const Case& c, int count)
{
    CCoord* source = engine.GetpCoordFromName(c.source);
    CCoord* target = engine.GetpCoordFromName(c.target);
    PJ* pj = proj_create(PJ_DEFAULT_CTX, c.pipeline);
    if (!source || !target || !pj) {
        std::printf("%s: cannot set up\n", c.title);
        return;
    }
    std::mt19937_64 random(42);
    std::uniform_real_distribution<double> d0(c.lo0, c.hi0), d1(c.lo1, c.hi1);
    std::vector<double> in(2 * count), ours(2 * count), theirs(2 * count);
    for (int i = 0; i < count; ++i) {
        in[2 * i] = d0(random);
        in[2 * i + 1] = d1(random);
    }
    const int srcUnit = source->m_isProjection ? 5 : 4, srcOrigin = source->m_isProjection ? 0 : 1;
    const int dstUnit = target->m_isProjection ? 5 : 4, dstOrigin = target->m_isProjection ? 0 : 1;

    double sink = 0;
    auto ours1 = [&] {
        for (int i = 0; i < count; ++i) {
            double* out = &ours[2 * i];
            out[0] = out[1] = NO_RESULT;
            double gamma = 0;
            engine.DoCalcul(&in[2 * i], source, srcUnit, srcOrigin, out, target, dstUnit, dstOrigin, &gamma, 4);
            sink += gamma;
        }
    };
    auto ours2 = [&] {
        for (int i = 0; i < count; ++i) {
            double* out = &ours[2 * i];
            out[0] = out[1] = NO_RESULT;
            engine.DoCalcul(&in[2 * i], source, srcUnit, srcOrigin, out, target, dstUnit, dstOrigin, nullptr, 4);
        }
    };
    auto proj = [&] {
        for (int i = 0; i < count; ++i) {
            const double a = in[2 * i], b = in[2 * i + 1];
            const PJ_COORD r = proj_trans(pj, PJ_FWD, c.geographicInput ? proj_coord(b, a, 0, 0) : proj_coord(a, b, 0, 0));
            theirs[2 * i] = r.xy.x;
            theirs[2 * i + 1] = r.xy.y;
        }
    };
    // The three run in turn, so that a busy machine slows them alike; the
    // best of each counts.
    double tOurs = 1e300, tOursNoConvergence = 1e300, tProj = 1e300;
    for (int run = 0; run < kRuns; ++run) {
        tProj = std::min(tProj, Seconds(proj));
        tOurs = std::min(tOurs, Seconds(ours1));
        tOursNoConvergence = std::min(tOursNoConvergence, Seconds(ours2));
    }
    double worst = 0;
    for (int i = 0; i < 2 * count; ++i)
        worst = std::max(worst, std::fabs(ours[i] - theirs[i]));
    proj_destroy(pj);

    std::printf("%s (%s points, best of %s)\n", c.title, numtext::Integer(count).c_str(),
                numtext::Integer(kRuns).c_str());
    std::printf("  DoCalcul with convergence : %s ns/point\n", Shown("%7.1f", tOurs / count * 1e9).c_str());
    std::printf("  DoCalcul, no convergence  : %s ns/point\n", Shown("%7.1f", tOursNoConvergence / count * 1e9).c_str());
    std::printf("  proj_trans, same pipeline : %s ns/point\n", Shown("%7.1f", tProj / count * 1e9).c_str());
    std::printf("  ratio ours / PROJ         : %s (%s without convergence)\n", Shown("%.3f", tOurs / tProj).c_str(),
                Shown("%.3f", tOursNoConvergence / tProj).c_str());
    std::printf("  largest difference        : %s m\n", Shown("%.3g", worst).c_str());
    if (sink == 42)
        std::printf(" ");
}

} // namespace

int main(int argc, char** argv)
{
    const int count = argc > 1 ? static_cast<int>(numtext::ReadLeadingInteger(argv[1]).value) : 1000000;
    // A store of our own: the user's catalogue is never touched.
    char dir[] = "/tmp/engine-bench-XXXXXX";
    if (!mkdtemp(dir))
        return 1;

    int status = 0;
    {
        CRivuzodion engine;
        engine.m_registry.SetStore(std::make_shared<regstore::Store>(std::string(dir) + "/registry.sqlite"));
        engine.SetRegistry(HKEY_CURRENT_USER, "EngineBench");
        const std::string catalogue = ExecutableDirectory() + "/../bin/Tarvik.txt";
        if (engine.InitRegistry(catalogue.c_str()) != 0 || engine.LoadRegistry() != 0) {
            std::fprintf(stderr, "cannot load %s\n", catalogue.c_str());
            status = 1;
        } else {
            const Case cases[] = {
                {"WGS84 degrees -> LAMB93", "WGS84", "LAMB93",
                 // WGS 84 and GRS 1980 with a null shift: the projection alone.
                 "+proj=lcc +lat_1=49 +lat_2=44 +lat_0=46.5 +lon_0=3 +x_0=700000 +y_0=6600000 +ellps=GRS80",
                 true, 42 * kDeg, 51 * kDeg, -5 * kDeg, 8 * kDeg},
                {"LAMBIIE -> ED50UTM31", "LAMBIIE", "ED50UTM31",
                 // NTF through its grid ntf_r93.gsb to RGF93, the pivot's frame,
                 // then the exact inverse of ED50 -> WGS 84 (-87, -98, -121): a
                 // first pass finds the height on ED50, the second starts from
                 // minus it. The points lie inside the grid.
                 "+proj=pipeline +step +inv +proj=lcc +lat_1=46.8 +lat_0=46.8 +k_0=0.99987742 "
                 "+lon_0=2.337229166666667 +x_0=600000 +y_0=2200000 +ellps=clrk80ign "
                 "+step +proj=hgridshift +grids=ntf_r93.gsb "
                 "+step +proj=push +v_1 +v_2 "
                 "+step +proj=cart +ellps=WGS84 +step +inv +proj=helmert +x=-87 +y=-98 +z=-121 "
                 "+step +inv +proj=cart +ellps=intl +step +proj=affine +s33=-1 +step +proj=pop +v_1 +v_2 "
                 "+step +proj=cart +ellps=WGS84 +step +inv +proj=helmert +x=-87 +y=-98 +z=-121 "
                 "+step +inv +proj=cart +ellps=intl +step +proj=utm +zone=31 +ellps=intl",
                 false, 100000, 1100000, 1700000, 2700000},
            };
            for (const Case& c : cases)
                Run(engine, c, count);
        }
    }
    std::system((std::string("rm -rf ") + dir).c_str());
    return status;
}
