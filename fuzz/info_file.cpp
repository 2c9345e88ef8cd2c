// The digitizer's map information file: any bytes as a ".info" file, read
// back, and what it read made into the text of a file again.
#include "digitize/core/InfoFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static QTemporaryDir folder;
    static const QString path = folder.filePath("map.info");
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    infofile::MapInfo info;
    infofile::ReadInfoFile(path, &info);
    infofile::InfoFileText(info);
    return 0;
}
