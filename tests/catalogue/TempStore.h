#pragma once
// Points the per-user store at a fresh file for the life of a test, and
// puts the previous file back afterwards.
#include <cstdlib>
#include <string>
#include <unistd.h>

class TempStore {
public:
    TempStore()
    {
        char pattern[] = "/tmp/tarvik-store-XXXXXX";
        m_dir = mkdtemp(pattern) ? pattern : "/tmp";
        m_file = m_dir + "/registry.sqlite";
        const char* previous = std::getenv("TARVIK_REGISTRY");
        m_hadPrevious = previous != nullptr;
        if (previous)
            m_previous = previous;
        setenv("TARVIK_REGISTRY", m_file.c_str(), 1);
    }
    ~TempStore()
    {
        if (m_hadPrevious)
            setenv("TARVIK_REGISTRY", m_previous.c_str(), 1);
        else
            unsetenv("TARVIK_REGISTRY");
        std::system(("rm -rf '" + m_dir + "'").c_str());
    }
    TempStore(const TempStore&) = delete;
    TempStore& operator=(const TempStore&) = delete;

    const std::string& file() const { return m_file; }
    const std::string& dir() const { return m_dir; }

private:
    std::string m_dir, m_file, m_previous;
    bool m_hadPrevious = false;
};
