#pragma once
// CRegistry: the converter's accessor for string values in the per-user
// store. Key paths are names separated by '\'; names compare without regard
// to ASCII case. Failed reads give the default. A failed write changes
// nothing and is counted, with its cause, so that a caller can tell the user
// once that its choices could not be saved.
#include "platform/store/RegistryRoot.h"
#include "platform/store/Store.h"

#include <memory>
#include <string>
#include <vector>

class CRegistry {
public:
    CRegistry();
    virtual ~CRegistry();

    // The store to read and write; accessors that share one store see each
    // other's writes at once. Without one, SetRoot takes the process's
    // default store (regstore::Store::Default()).
    void SetStore(std::shared_ptr<regstore::Store> store);
    const std::shared_ptr<regstore::Store>& GetStore() const { return m_store; }
    // Keeps the store's file open while the result lives, for a batch of
    // reads or writes (a whole catalogue); see regstore::Store.
    regstore::Store::Hold HoldStore() const { return regstore::Store::Hold(m_store); }

    // Binds the accessor to root\path in its store. Until then every
    // operation does nothing and every read returns "". Only the current
    // user's root has a store.
    void SetRoot(HKEY root, const char* path);

    // section may be null or empty (the base key itself).
    std::string GetValue(const char* section, const char* valueName, const char* defaultText);
    // The value's text, or "" when it is missing; unlike GetValue it never
    // creates the value, so it writes nothing.
    std::string GetExistingValue(const char* section, const char* valueName);
    // False when the store could not save the value (counted in FailedWrites).
    bool SetValue(const char* section, const char* valueName, const char* text);
    void DeleteValue(const char* section, const char* valueName);

    // One value of SetValues.
    struct Write {
        std::string section; // "" for the base key
        std::string valueName;
        std::string text;
        bool keepExisting = false; // a value that already holds text is left as it is
    };
    // Writes all the values in one transaction, all or none. False (and
    // counted in FailedWrites) when none could be saved.
    bool SetValues(const std::vector<Write>& writes);

    // Writes (SetValue, SetValues, DeleteValue of an existing value) that
    // the store failed since the accessor was made, and the cause of the
    // last one, in the store's words.
    int FailedWrites() const { return m_failedWrites; }
    const std::string& LastWriteError() const { return m_lastWriteError; }
    // Value names in creation order, joined by '|'.
    std::string ListValueNames(const char* section);

    bool IsBound() const { return m_bound != 0; }

private:
    std::string KeyPath(const char* section) const;
    // The store of a bound accessor on the current user's root, else null.
    regstore::Store* Target() const;
    // Counts a write that ended with the store status `status`; true when it succeeded.
    bool Written(int status, regstore::Store& store);

    std::shared_ptr<regstore::Store> m_store;
    HKEY m_root = 0;
    std::string m_basePath;
    int m_bound = 0;
    int m_failedWrites = 0;
    std::string m_lastWriteError;
};
