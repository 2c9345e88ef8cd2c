// Another process on a store, for the tests that need one with its own
// SQLite state: `store_tool FILE set KEY NAME TEXT` writes a value,
// `store_tool FILE get KEY NAME` prints one. Exit 0 on success.
#include "platform/store/Store.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 5)
        return 2;
    regstore::Store store(argv[1]);
    const std::string command = argv[2];
    if (command == "set" && argc == 6) {
        StoreValue value;
        value.data = argv[5];
        return store.SetValue(argv[3], argv[4], value) == STORE_OK ? 0 : 1;
    }
    if (command == "get" && argc == 5) {
        StoreValue value;
        if (store.QueryValue(argv[3], argv[4], &value) != STORE_OK)
            return 1;
        std::fwrite(value.data.data(), 1, value.data.size(), stdout);
        return 0;
    }
    return 2;
}
