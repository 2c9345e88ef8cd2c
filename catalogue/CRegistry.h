#pragma once
// CRegistry: the converter's accessor for string values in the per-user
// store. Key paths are names separated by '\'; names compare without regard
// to ASCII case. Nothing is reported: failed writes are ignored and failed
// reads give the default.
#include "platform/store/RegistryRoot.h"

#include <string>

class CRegistry {
public:
    CRegistry();
    virtual ~CRegistry();

    // Binds the accessor to root\path. Until then every operation does
    // nothing and every read returns "".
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

    HKEY m_root = 0;
    std::string m_basePath;
    int m_bound = 0;
};
