// Batch conversion speed: Tarvik --batch against PROJ's cs2cs on the same
// points with the same transformation, in two cases:
//   A. WGS84 decimal degrees -> LAMB93 metres
//   B. LAMBIIE metres -> WGS84 packed degrees-minutes-seconds
// and, for case A, the window's path: a session driven without widgets as
// the window drives it (a background conversion followed from another
// thread), the real window converting the file named on its command line
// (offscreen), and the filter reading standard input; each must give the
// same result as --batch in about the same time.
// Usage: batch_bench [LINES]   (default 1000000)
// Prints wall and CPU times, the ratio ours / cs2cs, the window's path and
// the filter against --batch, and the peak memory of --batch for a tenth,
// the whole and ten times the file.
#include "converter/core/BackgroundConversion.h"
#include "numbers/NumberText.h"
#include "platform/store/Store.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <memory>
#include <string>
#include <thread>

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
    std::ofstream cvd(kWork + "/" + name + ".cvd"), txt(kWork + "/" + name + ".txt");
    cvd << header;
    Uniform random;
    for (long i = 0; i < lines; ++i) {
        if (geographic) {
            const std::string lat = numtext::Fixed(random.Next(42.0, 51.0), 6);
            const std::string lon = numtext::Fixed(random.Next(-4.5, 8.0), 6);
            cvd << lat << ' ' << lon << '\n';
            txt << lon << ' ' << lat << '\n';
        } else {
            const std::string x = numtext::Fixed(random.Next(100000.0, 1100000.0), 2);
            const std::string y = numtext::Fixed(random.Next(1700000.0, 2700000.0), 2);
            cvd << x << ' ' << y << '\n';
            txt << x << ' ' << y << '\n';
        }
    }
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
        std::cerr << "failed: " << command << '\n';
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

std::string Contents(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The numbers a line holds, separated by blanks; false when it holds fewer
// than count of them.
bool ReadNumbers(const std::string& line, double* values, int count)
{
    std::size_t at = 0;
    for (int i = 0; i < count; ++i) {
        const numtext::Leading read = numtext::ReadLeading(std::string_view(line).substr(at));
        if (read.length == 0)
            return false;
        values[i] = read.value;
        at += read.length;
    }
    return true;
}

// Largest gap, in metres, between our LAMB93 results and cs2cs's on the
// first points of case A.
double LargestGapA(const std::string& ours, int points)
{
    std::istringstream mine(ours);
    std::ifstream theirs(kWork + "/a.out");
    std::string line;
    for (int i = 0; i < 5; ++i) // the header lines
        if (!std::getline(mine, line))
            return NAN;
    double gap = 0;
    for (int i = 0; i < points; ++i) {
        std::string theirLine;
        if (!std::getline(mine, line) || !std::getline(theirs, theirLine))
            break;
        double a[5], b[2];
        if (!ReadNumbers(line, a, 5) || !ReadNumbers(theirLine, b, 2))
            return NAN;
        gap = std::fmax(gap, std::fmax(std::fabs(a[2] - b[0]), std::fabs(a[3] - b[1])));
    }
    return gap;
}

double OwnCpu()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_utime.tv_usec * 1e-6 + usage.ru_stime.tv_sec
           + usage.ru_stime.tv_usec * 1e-6;
}

// The window's path without widgets: a session started on the store, the
// file converted in the background, followed every 20 ms as the progress
// window follows it. The data files are found as Tarvik finds them, beside it.
Timing WindowPath(const std::string& programDirectory, const std::string& file)
{
    const double cpu0 = OwnCpu();
    const auto t0 = std::chrono::steady_clock::now();
    if (chdir(programDirectory.c_str()) != 0)
        std::exit(1);
    ConverterSession session(std::make_shared<regstore::Store>(kWork + "/registry.sqlite"));
    if (!session.Start()) {
        std::cerr << "window path: " << session.LoadFailureMessage() << '\n';
        std::exit(1);
    }
    BackgroundConversion conversion(session, file, true);
    while (!conversion.Finished())
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    conversion.Wait();
    if (conversion.Status() != ConverterSession::FILE_CONVERTED) {
        std::cerr << "window path failed\n";
        std::exit(1);
    }
    const auto t1 = std::chrono::steady_clock::now();
    return {std::chrono::duration<double>(t1 - t0).count(), OwnCpu() - cpu0};
}

// A text padded with blanks to width, on the left (right-aligned) or right.
std::string Pad(const std::string& text, std::size_t width, bool right = true)
{
    const std::string blanks(text.size() < width ? width - text.size() : 0, ' ');
    return right ? blanks + text : text + blanks;
}

std::string Seconds(double s)
{
    return Pad(numtext::Fixed(s, 2) + "s", 9);
}

} // namespace

int main(int argc, char** argv)
{
    const long lines = argc > 1 ? long(numtext::ReadLeadingInteger(argv[1]).value) : 1000000;
    mkdir(kWork.c_str(), 0755);
    setenv("TARVIK_REGISTRY", (kWork + "/registry.sqlite").c_str(), 1);
    const std::string tarvik = ProgramDirectory() + "/../bin/Tarvik";

    const std::string headerA =
        "Depart=WGS84\nUniteDepart=DDEC\nOrigineDepart=GR\nArrivee=LAMB93\nUniteArrivee=M\n";
    WriteInputs("a", headerA, lines, true);
    WriteInputs("b", "Depart=LAMBIIE\nUniteDepart=M\nArrivee=WGS84\nUniteArrivee=DMS\nOrigineArrivee=GR\n",
                lines, false);
    WriteInputs("small", headerA, lines / 10, true);
    WriteInputs("large", headerA, lines * 10, true);

    // Ours first, so that the children's peak memory is ours.
    Run(tarvik + " --batch " + kWork + "/small.cvd");
    const long smallPeak = ChildrenPeakKiB();
    const Timing oursA = Run(tarvik + " --batch " + kWork + "/a.cvd");
    const Timing oursB = Run(tarvik + " --batch " + kWork + "/b.cvd");
    const long fullPeak = ChildrenPeakKiB();
    Run(tarvik + " --batch " + kWork + "/large.cvd");
    const long largePeak = ChildrenPeakKiB();
    const std::string batchA = Contents(kWork + "/a.cva");
    // The filter: the same file through standard input and output.
    const Timing filterA = Run(tarvik + " --batch - < " + kWork + "/a.cvd > " + kWork + "/a.piped");
    const bool filterSame = Contents(kWork + "/a.piped") == batchA;
    // The window's path, without widgets, then the real window.
    const Timing sessionA = WindowPath(ProgramDirectory() + "/../bin", kWork + "/a.cvd");
    const bool sessionSame = Contents(kWork + "/a.cva") == batchA;
    const Timing windowA = Run("QT_QPA_PLATFORM=offscreen " + tarvik + " " + kWork + "/a.cvd 2>/dev/null");
    const bool windowSame = Contents(kWork + "/a.cva") == batchA;
    const Timing projA = Run(std::string("cs2cs ") + kWgs84 + " +to " + kLamb93 + " -f %.8f "
                             + kWork + "/a.txt > " + kWork + "/a.out");
    const Timing projB = Run(std::string("cs2cs ") + kLambIIE + " +to " + kWgs84 + " " + kWork
                             + "/b.txt > " + kWork + "/b.out");

    if (CountLines(kWork + "/a.cva") != lines + 5 || CountLines(kWork + "/b.cva") != lines + 5) {
        std::cerr << "result files do not hold every line\n";
        return 1;
    }

    std::cout << numtext::Integer(lines) << " data lines per file\n";
    std::cout << Pad("case", 34, false) << Pad("ours wall", 10) << Pad("cs2cs", 10)
              << Pad("ours cpu", 10) << Pad("cs2cs", 10) << Pad("ratio", 8) << Pad("(cpu)", 8) << '\n';
    const struct {
        const char* name;
        Timing ours, proj;
    } rows[] = {{"A  WGS84 DDEC -> LAMB93 m", oursA, projA}, {"B  LAMBIIE m -> WGS84 DMS", oursB, projB}};
    for (const auto& r : rows)
        std::cout << Pad(r.name, 34, false) << ' ' << Seconds(r.ours.wall) << ' ' << Seconds(r.proj.wall)
                  << ' ' << Seconds(r.ours.cpu) << ' ' << Seconds(r.proj.cpu) << ' '
                  << Pad(numtext::Fixed(r.ours.wall / r.proj.wall, 2), 7) << ' '
                  << Pad(numtext::Fixed(r.ours.cpu / r.proj.cpu, 2), 7) << '\n';
    auto against = [&](const char* what, const Timing& t, bool same) {
        std::cout << Pad(what, 34, false) << ' ' << Seconds(t.wall) << ' ' << Seconds(oursA.wall) << ' '
                  << Seconds(t.cpu) << ' ' << Seconds(oursA.cpu) << ' '
                  << Pad(numtext::Fixed(t.wall / oursA.wall, 2), 7) << ' '
                  << Pad(numtext::Fixed(t.cpu / oursA.cpu, 2), 7) << "  result "
                  << (same ? "identical" : "DIFFERENT") << '\n';
    };
    std::cout << Pad("case A against --batch", 34, false) << Pad("wall", 10) << Pad("--batch", 10)
              << Pad("cpu", 10) << Pad("--batch", 10) << Pad("ratio", 8) << Pad("(cpu)", 8) << '\n';
    against("window path (session, no widgets)", sessionA, sessionSame);
    against("window (offscreen, file argument)", windowA, windowSame);
    against("filter (--batch - on stdin)", filterA, filterSame);
    std::cout << "peak memory of Tarvik --batch: " << numtext::Integer(smallPeak) << " KiB for "
              << numtext::Integer(lines / 10) << " lines, " << numtext::Integer(fullPeak) << " KiB for "
              << numtext::Integer(lines) << ", " << numtext::Integer(largePeak) << " KiB for "
              << numtext::Integer(lines * 10) << '\n';
    std::cout << "largest gap ours / cs2cs on the first 1000 points of A: "
              << numtext::Fixed(LargestGapA(batchA, 1000), 6) << " m\n";
    std::remove((kWork + "/large.cvd").c_str());
    std::remove((kWork + "/large.cva").c_str());
    std::remove((kWork + "/large.txt").c_str());
    return windowSame && sessionSame && filterSame ? 0 : 1;
}
