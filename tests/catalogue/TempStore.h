#pragma once
// A store of its own in a fresh folder for the life of a test, and
// accessors bound to it. The folder goes with the object.
#include "catalogue/CRegistry.h"
#include "platform/store/Store.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>

class TempStore {
public:
    TempStore()
    {
        char pattern[] = "/tmp/tarvik-store-XXXXXX";
        m_dir = mkdtemp(pattern) ? pattern : "/tmp";
        m_file = m_dir + "/registry.sqlite";
        m_store = std::make_shared<regstore::Store>(m_file);
    }
    ~TempStore()
    {
        m_store->Close();
        std::system(("rm -rf '" + m_dir + "'").c_str());
    }
    TempStore(const TempStore&) = delete;
    TempStore& operator=(const TempStore&) = delete;

    const std::string& file() const { return m_file; }
    const std::string& dir() const { return m_dir; }
    regstore::Store& store() const { return *m_store; }

    // An accessor on this store, bound to the current user's root\path.
    CRegistry Registry(const char* path, HKEY root = HKEY_CURRENT_USER) const
    {
        CRegistry registry;
        registry.SetStore(m_store);
        registry.SetRoot(root, path);
        return registry;
    }

private:
    std::string m_dir, m_file;
    std::shared_ptr<regstore::Store> m_store;
};
