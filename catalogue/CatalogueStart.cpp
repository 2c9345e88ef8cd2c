#include "catalogue/CatalogueStart.h"

#include "catalogue/CRegistry.h"
#include "platform/store/SearchPath.h"
#include "platform/store/Store.h"

#include <cstdio>

namespace catalogue {

namespace {

bool FindFile(const std::string& given, const char* name, std::string* path)
{
    if (!given.empty()) {
        *path = given;
        return true;
    }
    return platform::SearchPath(name, ".txt", *path);
}

StartResult Failed(StartFailure failure, const std::string& detail = std::string())
{
    StartResult result;
    result.failure = failure;
    result.detail = detail;
    return result;
}

} // namespace

bool ReadKeyName(const std::string& path, std::string& keyName)
{
    std::FILE* file = std::fopen(path.c_str(), "r");
    if (!file)
        return false;
    char buffer[kMaxKeyName + 1] = "";
    if (!std::fgets(buffer, sizeof buffer, file))
        buffer[0] = '\0'; // an empty file names the key "" as an empty line does
    std::fclose(file);
    keyName.clear();
    for (const char* p = buffer; *p; ++p)
        if (*p != '\r' && *p != '\n')
            keyName += *p;
    return true;
}

StartResult StartCatalogue(CRegistry& registry, const CatalogueEngine& engine, const std::string& keyFile,
                           const std::string& initialData)
{
    std::string keyPath;
    if (!FindFile(keyFile, "RegKey", &keyPath))
        return Failed(StartFailure::NoKeyFile);
    std::string keyName;
    if (!ReadKeyName(keyPath, keyName))
        return Failed(StartFailure::KeyFileUnreadable, keyPath);

    const std::shared_ptr<regstore::Store>& store = registry.GetStore();
    const regstore::Store::Hold held(store);
    // A store that cannot be used at all (not a database, damaged, in a
    // folder that cannot be made) fails every read the same way.
    if (store && store->KeyExists("Software") == STORE_UNAVAILABLE)
        return Failed(StartFailure::StoreUnusable, store->LastError());

    engine.bind(keyName);
    StartResult result;
    result.keyName = keyName;
    if (engine.load() == 0)
        return result;
    std::string dataPath;
    if (!FindFile(initialData, "Tarvik", &dataPath))
        return Failed(StartFailure::NoInitialData);
    const int failedBefore = registry.FailedWrites();
    if (engine.fill(dataPath) != 0 || engine.load() != 0) {
        // A store that refused the writes (a full disk) is the cause, not the file.
        if (registry.FailedWrites() > failedBefore)
            return Failed(StartFailure::StoreRefusedData, registry.LastWriteError());
        return Failed(StartFailure::BadInitialData, dataPath);
    }
    return result;
}

} // namespace catalogue
