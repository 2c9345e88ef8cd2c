// CRegistry over the per-user store. The buffer sizes below are part of the
// contract: a value too long for the read buffer reads as the default, and
// listing stops at the first name too long for the name buffer.
#include "catalogue/CRegistry.h"

#include "platform/store/Store.h"

#include <utility>

namespace {

// Bytes of the buffer a value is read into, terminating zero included.
constexpr std::size_t kValueBufferBytes = 10240;
// Bytes of the buffer a value name is enumerated into, terminating zero included.
constexpr std::size_t kNameBufferBytes = 261;

std::string Text(const char* text)
{
    return text ? std::string(text) : std::string();
}

// The text of a string value as a read into the value buffer gives it;
// false when it does not read as a string.
bool StringValueText(const StoreValue& value, std::string* text)
{
    if (value.type != REG_SZ && value.type != REG_EXPAND_SZ)
        return false;
    if (value.data.size() + 1 > kValueBufferBytes)
        return false;
    // A string value ends at its first zero byte, as a C string read would.
    *text = value.data.substr(0, value.data.find('\0'));
    return true;
}

} // namespace

CRegistry::CRegistry() = default;

CRegistry::~CRegistry() = default; // keys are never held open between calls

void CRegistry::SetStore(std::shared_ptr<regstore::Store> store)
{
    m_store = std::move(store);
}

void CRegistry::SetRoot(HKEY root, const char* path)
{
    if (!m_store)
        m_store = regstore::Store::Default();
    m_root = root;
    m_basePath = Text(path);
    m_bound = 1;
}

regstore::Store* CRegistry::Target() const
{
    return m_bound && m_root == HKEY_CURRENT_USER ? m_store.get() : nullptr;
}

std::string CRegistry::KeyPath(const char* section) const
{
    if (!section || !*section)
        return m_basePath;
    std::string path = m_basePath + "\\" + section;
    path.erase(0, path.find_first_not_of('\\'));
    return path;
}

std::string CRegistry::GetValue(const char* section, const char* valueName, const char* defaultText)
{
    if (!m_bound)
        return std::string();
    const std::string fallback = Text(defaultText);
    regstore::Store* store = Target();
    StoreValue value;
    bool created = false;
    if (!store || store->QueryOrCreateValue(KeyPath(section), Text(valueName), fallback, &value, &created) != STORE_OK
        || created)
        return fallback;
    std::string text;
    return StringValueText(value, &text) ? text : fallback;
}

std::string CRegistry::GetExistingValue(const char* section, const char* valueName)
{
    regstore::Store* store = Target();
    StoreValue value;
    std::string text;
    if (!store || store->QueryValue(KeyPath(section), Text(valueName), &value) != STORE_OK
        || !StringValueText(value, &text))
        return std::string();
    return text;
}

bool CRegistry::Written(int status, regstore::Store& store)
{
    if (status != STORE_UNAVAILABLE)
        return true;
    ++m_failedWrites;
    m_lastWriteError = store.LastError();
    return false;
}

bool CRegistry::SetValue(const char* section, const char* valueName, const char* text)
{
    regstore::Store* store = Target();
    if (!store)
        return false;
    StoreValue value;
    value.type = REG_SZ;
    value.data = Text(text);
    return Written(store->SetValue(KeyPath(section), Text(valueName), value), *store);
}

bool CRegistry::SetValues(const std::vector<Write>& writes)
{
    regstore::Store* store = Target();
    if (!store)
        return false;
    std::vector<regstore::StoreWrite> batch;
    batch.reserve(writes.size());
    for (const Write& write : writes) {
        regstore::StoreWrite w;
        w.keyPath = KeyPath(write.section.c_str());
        w.name = write.valueName;
        w.value.type = REG_SZ;
        w.value.data = write.text;
        w.keepExisting = write.keepExisting;
        batch.push_back(std::move(w));
    }
    return Written(store->SetValues(batch), *store);
}

void CRegistry::DeleteValue(const char* section, const char* valueName)
{
    if (regstore::Store* store = Target())
        Written(store->DeleteValue(KeyPath(section), Text(valueName)), *store);
}

std::string CRegistry::ListValueNames(const char* section)
{
    regstore::Store* store = Target();
    std::vector<std::string> names;
    if (!store || store->ListValueNames(KeyPath(section), &names) != STORE_OK)
        return std::string();
    std::string joined;
    for (const std::string& name : names) {
        if (name.size() + 1 > kNameBufferBytes)
            break; // the enumeration fails here, and listing ends
        joined += name;
        joined += '|';
    }
    if (!joined.empty())
        joined.pop_back();
    return joined;
}
