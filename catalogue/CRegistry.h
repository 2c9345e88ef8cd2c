#pragma once
// CRegistry: the converter's accessor for string values in the per-user
// store. Key paths are names separated by '\'; names compare without regard
// to ASCII case. Nothing is reported: failed writes are ignored and failed
// reads give the default.
#include "platform/store/RegistryRoot.h"

#include <memory>
#include <string>

namespace regstore {
class Store;
}

class CRegistry {
public:
    CRegistry();
    virtual ~CRegistry();

    // The store to read and write; accessors that share one store see each
    // other's writes at once. Without one, SetRoot takes the process's
    // default store (regstore::Store::Default()).
    void SetStore(std::shared_ptr<regstore::Store> store);
    const std::shared_ptr<regstore::Store>& GetStore() const { return m_store; }

    // Binds the accessor to root\path in its store. Until then every
    // operation does nothing and every read returns "". Only the current
    // user's root has a store.
    void SetRoot(HKEY root, const char* path);

    // section may be null or empty (the base key itself).
    std::string GetValue(const char* section, const char* valueName, const char* defaultText);
    void SetValue(const char* section, const char* valueName, const char* text);
    void DeleteValue(const char* section, const char* valueName);
    // Value names in creation order, joined by '|'.
    std::string ListValueNames(const char* section);

    bool IsBound() const { return m_bound != 0; }

private:
    std::string KeyPath(const char* section) const;
    // The store of a bound accessor on the current user's root, else null.
    regstore::Store* Target() const;

    std::shared_ptr<regstore::Store> m_store;
    HKEY m_root = 0;
    std::string m_basePath;
    int m_bound = 0;
};
