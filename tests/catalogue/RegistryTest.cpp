// CRegistry semantics over the per-user store: creation of defaults, order
// of enumeration, case of names, key paths and the buffer limits.
#include "TempStore.h"

#include "catalogue/CRegistry.h"
#include "platform/store/RegistryStore.h"

#include <gtest/gtest.h>

namespace {

class RegistryTest : public ::testing::Test {
protected:
    RegistryTest() { reg.SetRoot(HKEY_CURRENT_USER, "Software\\Test"); }
    TempStore store;
    CRegistry reg;
};

TEST_F(RegistryTest, MissingValueIsCreatedWithTheDefault)
{
    EXPECT_EQ(reg.GetValue("Sec", "Name", "first"), "first");
    EXPECT_EQ(reg.GetValue("Sec", "Name", "second"), "first");
    EXPECT_EQ(reg.ListValueNames("Sec"), "Name");
    // An empty default is stored too.
    EXPECT_EQ(reg.GetValue(nullptr, "Empty", ""), "");
    EXPECT_EQ(reg.ListValueNames(nullptr), "Empty");
}

TEST_F(RegistryTest, SetReplacesAndDeleteRemoves)
{
    reg.SetValue("Sec", "A", "1");
    reg.SetValue("Sec", "A", "2");
    EXPECT_EQ(reg.GetValue("Sec", "A", "x"), "2");
    reg.DeleteValue("Sec", "A");
    EXPECT_EQ(reg.ListValueNames("Sec"), "");
    reg.DeleteValue("Sec", "A");       // already gone: ignored
    reg.DeleteValue("Nowhere", "A");   // no such key: ignored, not created
    EXPECT_EQ(regstore::KeyExists(HKEY_CURRENT_USER, "Software\\Test\\Nowhere"), STORE_NOT_FOUND);
}

TEST_F(RegistryTest, ListsInCreationOrderAndReplacementKeepsThePlace)
{
    EXPECT_EQ(reg.ListValueNames("Sec"), ""); // key does not exist
    reg.SetValue("Sec", "B", "1");
    reg.SetValue("Sec", "A", "2");
    reg.SetValue("Sec", "C", "3");
    EXPECT_EQ(reg.ListValueNames("Sec"), "B|A|C");
    reg.SetValue("Sec", "b", "4"); // same value, other case: keeps place and name
    EXPECT_EQ(reg.ListValueNames("Sec"), "B|A|C");
    EXPECT_EQ(reg.GetValue("Sec", "B", ""), "4");
    reg.DeleteValue("Sec", "A");
    reg.SetValue("Sec", "A", "5");
    EXPECT_EQ(reg.ListValueNames("Sec"), "B|C|A");
    // Values of subkeys are not values of the key itself.
    reg.SetValue("Sec\\Sub", "D", "6");
    EXPECT_EQ(reg.ListValueNames("Sec"), "B|C|A");
}

TEST_F(RegistryTest, KeyAndValueNamesIgnoreAsciiCase)
{
    reg.SetValue("Coordonnées", "Lambert", "x");
    CRegistry other;
    other.SetRoot(HKEY_CURRENT_USER, "SOFTWARE\\test");
    EXPECT_EQ(other.GetValue("COORDONNéES", "LAMBERT", "d"), "x");
    EXPECT_EQ(other.ListValueNames("coordonnées"), "Lambert");
    // Only ASCII letters fold: an accented capital is another name.
    EXPECT_EQ(other.ListValueNames("COORDONNÉES"), "");
}

TEST_F(RegistryTest, LeadingBackslashesOfASectionAreIgnored)
{
    reg.SetValue("\\\\Sec", "A", "1");
    EXPECT_EQ(reg.GetValue("Sec", "A", ""), "1");
    CRegistry bare;
    bare.SetRoot(HKEY_CURRENT_USER, "");
    EXPECT_EQ(bare.GetValue("\\Software\\Test\\Sec", "A", ""), "1");
}

TEST_F(RegistryTest, UnboundAccessorReadsEmptyAndWritesNothing)
{
    CRegistry unbound;
    EXPECT_FALSE(unbound.IsBound());
    EXPECT_EQ(unbound.GetValue("Sec", "A", "default"), "");
    unbound.SetValue("Sec", "A", "1");
    EXPECT_EQ(unbound.ListValueNames("Sec"), "");
    CRegistry root;
    root.SetRoot(HKEY_CURRENT_USER, "");
    EXPECT_EQ(root.ListValueNames(nullptr), "");
    EXPECT_EQ(regstore::KeyExists(HKEY_CURRENT_USER, "Sec"), STORE_NOT_FOUND);
}

TEST_F(RegistryTest, ReadBufferLimit)
{
    // 10240 bytes hold 10239 characters and the terminating zero.
    const std::string fits(10239, 'x');
    const std::string tooLong(10240, 'y');
    reg.SetValue(nullptr, "Fits", fits.c_str());
    reg.SetValue(nullptr, "Long", tooLong.c_str());
    EXPECT_EQ(reg.GetValue(nullptr, "Fits", "d"), fits);
    EXPECT_EQ(reg.GetValue(nullptr, "Long", "d"), "d");
    // The long value is still there, untouched.
    StoreValue v;
    ASSERT_EQ(regstore::QueryValue(HKEY_CURRENT_USER, "Software\\Test", "Long", &v), STORE_OK);
    EXPECT_EQ(v.data, tooLong);
}

TEST_F(RegistryTest, ListingStopsAtANameTooLongForTheNameBuffer)
{
    const std::string longest(260, 'n');
    reg.SetValue("Sec", "A", "1");
    reg.SetValue("Sec", longest.c_str(), "2");
    reg.SetValue("Sec", std::string(261, 'm').c_str(), "3");
    reg.SetValue("Sec", "Z", "4");
    EXPECT_EQ(reg.ListValueNames("Sec"), "A|" + longest);
}

TEST_F(RegistryTest, OnlyStringTypesAreRead)
{
    StoreValue expand{REG_EXPAND_SZ, "%HOME%\\x"};
    StoreValue binary{3, "raw"};
    regstore::SetValue(HKEY_CURRENT_USER, "Software\\Test", "Expand", expand);
    regstore::SetValue(HKEY_CURRENT_USER, "Software\\Test", "Binary", binary);
    EXPECT_EQ(reg.GetValue(nullptr, "Expand", "d"), "%HOME%\\x"); // not expanded
    EXPECT_EQ(reg.GetValue(nullptr, "Binary", "d"), "d");
}

TEST_F(RegistryTest, OtherRootsHaveNoStore)
{
    CRegistry machine;
    machine.SetRoot(0x80000002u, "Software\\Test");
    machine.SetValue(nullptr, "A", "1");
    EXPECT_EQ(machine.GetValue(nullptr, "A", "d"), "d");
    EXPECT_EQ(reg.ListValueNames(nullptr), "");
}

TEST(RegistryStorePath, FollowsTheEnvironment)
{
    struct Case {
        const char* registry;
        const char* xdg;
        const char* home;
        std::string expected;
    };
    const Case cases[] = {
        {"/x/y.sqlite", "/cfg", "/home/u", "/x/y.sqlite"},
        {nullptr, "/cfg", "/home/u", "/cfg/Tarvik/registry.sqlite"},
        {"", nullptr, "/home/u", "/home/u/.config/Tarvik/registry.sqlite"},
        {nullptr, "relative", "/home/u", "/home/u/.config/Tarvik/registry.sqlite"},
    };
    auto keep = [](const char* name) {
        const char* v = std::getenv(name);
        return std::make_pair(v != nullptr, std::string(v ? v : ""));
    };
    auto put = [](const char* name, const char* value) {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    };
    const auto saved = {std::make_pair("TARVIK_REGISTRY", keep("TARVIK_REGISTRY")),
                        std::make_pair("XDG_CONFIG_HOME", keep("XDG_CONFIG_HOME")),
                        std::make_pair("HOME", keep("HOME"))};
    for (const Case& c : cases) {
        put("TARVIK_REGISTRY", c.registry);
        put("XDG_CONFIG_HOME", c.xdg);
        put("HOME", c.home);
        EXPECT_EQ(regstore::StorePath(), c.expected) << (c.registry ? c.registry : "(unset)") << " " << (c.xdg ? c.xdg : "(unset)");
    }
    for (const auto& s : saved)
        put(s.first, s.second.first ? s.second.second.c_str() : nullptr);
}

} // namespace
