#pragma once
// The transformations of the catalogue's systems as chains of Helmert
// transformations: each system leads to the system it was defined toward,
// or to the pivot, up to the frame that leads nowhere. The parameters a
// system shows toward the pivot are had by composing its chain with the
// inverse of the pivot's: exact for the cartesian transformations, then
// written as the seven parameters to first order, as the method is.
#include <array>
#include <map>
#include <string>
#include <vector>

class CRegistry;

namespace catalogue {

// x -> t + m x on cartesian coordinates.
struct Affine {
    std::array<double, 3> t{0, 0, 0};
    std::array<std::array<double, 3>, 3> m{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
};

// The seven-parameter transformation (position vector rotations in
// arc-seconds, scale in ppm) as a cartesian map.
Affine HelmertAffine(const double params[7]);
// g after f.
Affine Compose(const Affine& g, const Affine& f);
Affine Inverse(const Affine& f);
// The seven parameters nearest to a map (to first order in the rotations
// and the scale).
std::array<double, 7> HelmertParams(const Affine& f);

class ShiftChains {
public:
    // The systems of the catalogue (short name -> line) and its pivot.
    ShiftChains(std::map<std::string, std::string> lines, std::string pivot);
    static ShiftChains Read(CRegistry& registry);

    // The map of a system's line to the frame. A loop of definitions gives
    // the identity.
    Affine ToFrame(const std::string& line) const;
    // The parameters of a system's line toward the pivot (see above); the
    // line need not be in the catalogue yet.
    std::array<double, 7> TowardPivot(const std::string& line) const;

    const std::string& Pivot() const { return m_pivot; }
    const std::map<std::string, std::string>& Lines() const { return m_lines; }

private:
    std::map<std::string, std::string> m_lines;
    std::string m_pivot;
};

// The line with fields 6 to 12 set to these parameters, each rounded to
// the micrometre, the thousandth of a milli-arc-second or of a milli-ppm,
// so that they read as short decimals; the 13-field form when the line has
// it, carries a grid or a defining shift, or the parameters rotate.
std::string WithShownParams(const std::string& line, const std::array<double, 7>& params);

// The system line as stored under a pivot: a system defined toward the
// pivot holds that definition in fields 6 to 12 and nothing after its grid;
// any other keeps its definition and shows its composed parameters toward
// the pivot in fields 6 to 12 (the pivot itself shows zeros).
std::string LineUnderPivot(const std::string& line, const std::string& shortName, const ShiftChains& chains);

} // namespace catalogue
