// CRegistry semantics over the per-user store: creation of defaults, order
// of enumeration, case of names, key paths and the buffer limits.
#include "TempStore.h"

#include "catalogue/CRegistry.h"
#include "platform/store/StorePath.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class RegistryTest : public ::testing::Test {
protected:
    TempStore store;
    CRegistry reg = store.Registry("Software\\Test");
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
    EXPECT_EQ(store.store().KeyExists("Software\\Test\\Nowhere"), STORE_NOT_FOUND);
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
    CRegistry other = store.Registry("SOFTWARE\\test");
    EXPECT_EQ(other.GetValue("COORDONNéES", "LAMBERT", "d"), "x");
    EXPECT_EQ(other.ListValueNames("coordonnées"), "Lambert");
    // Only ASCII letters fold: an accented capital is another name.
    EXPECT_EQ(other.ListValueNames("COORDONNÉES"), "");
}

TEST_F(RegistryTest, LeadingBackslashesOfASectionAreIgnored)
{
    reg.SetValue("\\\\Sec", "A", "1");
    EXPECT_EQ(reg.GetValue("Sec", "A", ""), "1");
    CRegistry bare = store.Registry("");
    EXPECT_EQ(bare.GetValue("\\Software\\Test\\Sec", "A", ""), "1");
}

TEST_F(RegistryTest, UnboundAccessorReadsEmptyAndWritesNothing)
{
    CRegistry unbound;
    EXPECT_FALSE(unbound.IsBound());
    EXPECT_EQ(unbound.GetValue("Sec", "A", "default"), "");
    unbound.SetValue("Sec", "A", "1");
    EXPECT_EQ(unbound.ListValueNames("Sec"), "");
    CRegistry root = store.Registry("");
    EXPECT_EQ(root.ListValueNames(nullptr), "");
    EXPECT_EQ(store.store().KeyExists("Sec"), STORE_NOT_FOUND);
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
    ASSERT_EQ(store.store().QueryValue("Software\\Test", "Long", &v), STORE_OK);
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
    store.store().SetValue("Software\\Test", "Expand", expand);
    store.store().SetValue("Software\\Test", "Binary", binary);
    EXPECT_EQ(reg.GetValue(nullptr, "Expand", "d"), "%HOME%\\x"); // not expanded
    EXPECT_EQ(reg.GetValue(nullptr, "Binary", "d"), "d");
}

TEST_F(RegistryTest, OtherRootsHaveNoStore)
{
    CRegistry machine = store.Registry("Software\\Test", 0x80000002u);
    machine.SetValue(nullptr, "A", "1");
    EXPECT_EQ(machine.GetValue(nullptr, "A", "d"), "d");
    EXPECT_EQ(reg.ListValueNames(nullptr), "");
}

TEST(RegistryStores, AccessorsOfOneStoreShareItAndNoOther)
{
    TempStore one, other;
    CRegistry writer = one.Registry("Software\\Test");
    CRegistry reader = one.Registry("Software");
    CRegistry stranger = other.Registry("Software\\Test");
    writer.SetValue(nullptr, "A", "1");
    EXPECT_EQ(reader.GetValue("Test", "A", "d"), "1");
    EXPECT_EQ(stranger.ListValueNames(nullptr), "");
    EXPECT_NE(regstore::Store::Default()->QueryValue("Software\\Test", "A", nullptr), STORE_OK);
    // A closed store opens again on its next use.
    one.store().Close();
    EXPECT_EQ(reader.GetValue("Test", "A", "d"), "1");
}

TEST(RegistryStores, WithoutAStoreTheProcessDefaultIsUsedAndItsFileIsFoundOnce)
{
    const std::shared_ptr<regstore::Store> process = regstore::Store::Default();
    EXPECT_EQ(process, regstore::Store::Default());
    EXPECT_EQ(process->File(), regstore::DefaultStorePath());
    CRegistry reg;
    reg.SetRoot(HKEY_CURRENT_USER, "Software\\DefaultStoreTest");
    EXPECT_EQ(reg.GetStore(), process);
    reg.SetValue(nullptr, "A", "1");
    StoreValue value;
    EXPECT_EQ(process->QueryValue("Software\\DefaultStoreTest", "A", &value), STORE_OK);
    EXPECT_EQ(value.data, "1");
    // The environment is read once: changing it later moves nothing.
    const char* previous = std::getenv("TARVIK_REGISTRY");
    const std::string saved = previous ? previous : "";
    setenv("TARVIK_REGISTRY", "/nonexistent/elsewhere.sqlite", 1);
    EXPECT_EQ(regstore::Store::Default()->File(), process->File());
    EXPECT_EQ(reg.GetValue(nullptr, "A", "d"), "1");
    if (previous)
        setenv("TARVIK_REGISTRY", saved.c_str(), 1);
    else
        unsetenv("TARVIK_REGISTRY");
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
        {nullptr, "relative", nullptr, ""},
    };
    for (const Case& c : cases) {
        regstore::StorePathInputs inputs;
        inputs.registry = c.registry;
        inputs.xdgConfigHome = c.xdg;
        inputs.home = c.home;
        EXPECT_EQ(regstore::ResolveStorePath(inputs), c.expected) << (c.registry ? c.registry : "(unset)") << " " << (c.xdg ? c.xdg : "(unset)");
    }
}

} // namespace
