// The engine library exports its interface and nothing else: the classes
// CRivuzodion and CCoord with their type information. Anything more (a
// helper, a template instantiation of the standard library) would become
// part of what programs built against it depend on.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace {

// Demangled names of the symbols the library defines and exports.
std::vector<std::string> ExportedSymbols(const std::string& library)
{
    std::vector<std::string> names;
    FILE* nm = popen(("nm -CD --defined-only '" + library + "' 2>/dev/null").c_str(), "r");
    if (!nm)
        return names;
    char line[4096];
    while (std::fgets(line, sizeof line, nm)) {
        std::string text(line);
        if (!text.empty() && text.back() == '\n')
            text.pop_back();
        // "<address> <type> <name>"
        const std::size_t type = text.find(' ');
        if (type != std::string::npos && type + 3 <= text.size())
            names.push_back(text.substr(type + 3));
    }
    pclose(nm);
    return names;
}

bool StartsWith(const std::string& text, const char* prefix)
{
    return text.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

TEST(EngineLibrary, ExportsOnlyItsInterface)
{
    const std::vector<std::string> names = ExportedSymbols(std::string(MAPTOOLS_BIN_DIR) + "/libTarvikApi.so");
    const std::set<std::string> typeData = {
        "typeinfo for CRivuzodion", "typeinfo name for CRivuzodion", "vtable for CRivuzodion",
        "typeinfo for CCoord",      "typeinfo name for CCoord",      "vtable for CCoord",
    };
    bool conversion = false;
    for (const std::string& name : names) {
        EXPECT_TRUE(StartsWith(name, "CRivuzodion::") || StartsWith(name, "CCoord::") || typeData.count(name))
            << "exported: " << name;
        conversion = conversion || StartsWith(name, "CRivuzodion::DoCalcul(");
    }
    EXPECT_TRUE(conversion) << "the interface itself is not exported (or nm did not run)";
}

} // namespace
