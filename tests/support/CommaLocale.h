#pragma once
// Switches LC_NUMERIC to a locale whose decimal separator is a comma (German)
// for the life of the object, so that a test can prove that number texts do
// not follow the user's locale. When the system has the locale only as a
// source, it is compiled with localedef into a temporary folder. Tests skip
// themselves when active() is false.
#include <clocale>
#include <cstdlib>
#include <string>
#include <unistd.h>

class CommaLocale {
public:
    CommaLocale()
    {
        const char* current = std::setlocale(LC_NUMERIC, nullptr);
        m_saved = current ? current : "C";
        if (const char* locpath = std::getenv("LOCPATH"))
            m_savedLocpath = locpath;
        if (std::setlocale(LC_NUMERIC, kName))
            return;
        char pattern[] = "/tmp/comma-locale-XXXXXX";
        if (!mkdtemp(pattern))
            return;
        m_dir = pattern;
        const std::string command = "localedef -i de_DE -f UTF-8 '" + m_dir + "/" + kName + "' >/dev/null 2>&1";
        if (std::system(command.c_str()) == -1)
            return;
        setenv("LOCPATH", m_dir.c_str(), 1);
        std::setlocale(LC_NUMERIC, kName);
    }

    ~CommaLocale()
    {
        std::setlocale(LC_NUMERIC, m_saved.c_str());
        if (m_savedLocpath.empty())
            unsetenv("LOCPATH");
        else
            setenv("LOCPATH", m_savedLocpath.c_str(), 1);
        if (!m_dir.empty())
            std::system(("rm -rf '" + m_dir + "'").c_str());
    }

    CommaLocale(const CommaLocale&) = delete;
    CommaLocale& operator=(const CommaLocale&) = delete;

    bool active() const { return std::localeconv()->decimal_point[0] == ','; }

private:
    static constexpr const char* kName = "de_DE.UTF-8";
    std::string m_saved;
    std::string m_savedLocpath;
    std::string m_dir;
};
