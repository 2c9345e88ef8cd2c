// Batch conversion speed: Tarvik --batch against PROJ's cs2cs on the same
// points with the same transformation, in two cases:
//   A. WGS84 decimal degrees -> LAMB93 metres
//   B. LAMBIIE metres -> WGS84 packed degrees-minutes-seconds
// Usage: batch_bench [LINES]   (default 1000000)
// Prints wall and CPU times of both, the ratio ours / cs2cs, and the peak
// memory of our program for a tenth of the file and for the whole of it.
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

const std::string kWork = "/tmp/batch_bench";

// cs2cs definitions of the catalogue's entries used here.
const char* const kWgs84 = "+proj=longlat +datum=WGS84";
const char* const kLamb93 =
    "+proj=lcc +lat_1=49 +lat_2=44 +lat_0=46.5 +lon_0=3 +x_0=700000 +y_0=6600000 "
    "+ellps=GRS80 +towgs84=0,0,0 +units=m";
const char* const kLambIIE =
    "+proj=lcc +lat_1=46.8 +lat_0=46.8 +lon_0=0 +k_0=0.99987742 +x_0=600000 +y_0=2200000 "
    "+a=6378249.2 +b=6356515 +towgs84=-168,-60,320 +pm=paris +units=m";

struct Uniform {
    std::uint64_t state = 88172645463325252ull;
    double Next(double low, double high)
    {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return low + (high - low) * double(state >> 11) / double(1ull << 53);
    }
};

std::string ProgramDirectory()
{
    char buffer[4096];
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    std::string exe(buffer, n > 0 ? std::size_t(n) : 0);
    return exe.substr(0, exe.rfind('/'));
}

// Writes the .cvd file (header + "first second") and cs2cs's input (in the
// order cs2cs reads the source: longitude first for geographic input).
void WriteInputs(const std::string& name, const std::string& header, long lines, bool geographic)
{
    std::FILE* cvd = std::fopen((kWork + "/" + name + ".cvd").c_str(), "w");
    std::FILE* txt = std::fopen((kWork + "/" + name + ".txt").c_str(), "w");
    std::fputs(header.c_str(), cvd);
    Uniform random;
    for (long i = 0; i < lines; ++i) {
        if (geographic) {
            const double lat = random.Next(42.0, 51.0), lon = random.Next(-4.5, 8.0);
            std::fprintf(cvd, "%.6f %.6f\n", lat, lon);
            std::fprintf(txt, "%.6f %.6f\n", lon, lat);
        } else {
            const double x = random.Next(100000.0, 1100000.0), y = random.Next(1700000.0, 2700000.0);
            std::fprintf(cvd, "%.2f %.2f\n", x, y);
            std::fprintf(txt, "%.2f %.2f\n", x, y);
        }
    }
    std::fclose(cvd);
    std::fclose(txt);
}

struct Timing {
    double wall = 0, cpu = 0;
};

double ChildrenCpu()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return usage.ru_utime.tv_sec + usage.ru_utime.tv_usec * 1e-6 + usage.ru_stime.tv_sec
           + usage.ru_stime.tv_usec * 1e-6;
}

long ChildrenPeakKiB()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return usage.ru_maxrss;
}

Timing Run(const std::string& command)
{
    const double cpu0 = ChildrenCpu();
    const auto t0 = std::chrono::steady_clock::now();
    const int status = std::system(command.c_str());
    const auto t1 = std::chrono::steady_clock::now();
    if (status != 0) {
        std::fprintf(stderr, "failed (%d): %s\n", status, command.c_str());
        std::exit(1);
    }
    return {std::chrono::duration<double>(t1 - t0).count(), ChildrenCpu() - cpu0};
}

long CountLines(const std::string& path)
{
    std::ifstream in(path);
    long n = 0;
    std::string line;
    while (std::getline(in, line))
        ++n;
    return n;
}

// Largest gap, in metres, between our LAMB93 results and cs2cs's on the
// first points of case A.
double LargestGapA(int points)
{
    std::ifstream ours(kWork + "/a.cva"), theirs(kWork + "/a.out");
    std::string line;
    for (int i = 0; i < 6; ++i) // header lines and the first data line's predecessor
        if (!std::getline(ours, line))
            return NAN;
    double gap = 0;
    for (int i = 0; i < points; ++i) {
        if (i > 0 && !std::getline(ours, line))
            break;
        std::string theirLine;
        if (!std::getline(theirs, theirLine))
            break;
        double lat, lon, x, y, c, tx, ty;
        if (std::sscanf(line.c_str(), "%lf %lf %lf %lf %lf", &lat, &lon, &x, &y, &c) != 5
            || std::sscanf(theirLine.c_str(), "%lf %lf", &tx, &ty) != 2)
            return NAN;
        gap = std::fmax(gap, std::fmax(std::fabs(x - tx), std::fabs(y - ty)));
    }
    return gap;
}

} // namespace

int main(int argc, char** argv)
{
    const long lines = argc > 1 ? std::atol(argv[1]) : 1000000;
    mkdir(kWork.c_str(), 0755);
    setenv("TARVIK_REGISTRY", (kWork + "/registry.sqlite").c_str(), 1);
    const std::string tarvik = ProgramDirectory() + "/../bin/Tarvik";

    WriteInputs("a", "Depart=WGS84\nUniteDepart=DDEC\nOrigineDepart=GR\nArrivee=LAMB93\nUniteArrivee=M\n",
                lines, true);
    WriteInputs("b", "Depart=LAMBIIE\nUniteDepart=M\nArrivee=WGS84\nUniteArrivee=DMS\nOrigineArrivee=GR\n",
                lines, false);
    WriteInputs("small", "Depart=WGS84\nUniteDepart=DDEC\nOrigineDepart=GR\nArrivee=LAMB93\nUniteArrivee=M\n",
                lines / 10, true);

    // Ours first, so that the children's peak memory is ours.
    Run(tarvik + " --batch " + kWork + "/small.cvd");
    const long smallPeak = ChildrenPeakKiB();
    const Timing oursA = Run(tarvik + " --batch " + kWork + "/a.cvd");
    const Timing oursB = Run(tarvik + " --batch " + kWork + "/b.cvd");
    const long fullPeak = ChildrenPeakKiB();
    const Timing projA = Run(std::string("cs2cs ") + kWgs84 + " +to " + kLamb93 + " -f %.8f "
                             + kWork + "/a.txt > " + kWork + "/a.out");
    const Timing projB = Run(std::string("cs2cs ") + kLambIIE + " +to " + kWgs84 + " " + kWork
                             + "/b.txt > " + kWork + "/b.out");

    if (CountLines(kWork + "/a.cva") != lines + 5 || CountLines(kWork + "/b.cva") != lines + 5) {
        std::fprintf(stderr, "result files do not hold every line\n");
        return 1;
    }

    std::printf("%ld data lines per file\n", lines);
    std::printf("%-34s %9s %9s %9s %9s %7s %7s\n", "case", "ours wall", "cs2cs", "ours cpu", "cs2cs",
                "ratio", "(cpu)");
    const struct {
        const char* name;
        Timing ours, proj;
    } rows[] = {{"A  WGS84 DDEC -> LAMB93 m", oursA, projA}, {"B  LAMBIIE m -> WGS84 DMS", oursB, projB}};
    for (const auto& r : rows)
        std::printf("%-34s %8.2fs %8.2fs %8.2fs %8.2fs %7.2f %7.2f\n", r.name, r.ours.wall,
                    r.proj.wall, r.ours.cpu, r.proj.cpu, r.ours.wall / r.proj.wall,
                    r.ours.cpu / r.proj.cpu);
    std::printf("peak memory of Tarvik --batch: %ld KiB for %ld lines, %ld KiB for %ld lines\n",
                smallPeak, lines / 10, fullPeak, lines);
    std::printf("largest gap ours / cs2cs on the first 1000 points of A: %.6f m\n", LargestGapA(1000));
    return 0;
}
