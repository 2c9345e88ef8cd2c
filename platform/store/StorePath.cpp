#include "platform/store/StorePath.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

namespace regstore {

namespace {

bool IsSet(const char* text)
{
    return text && *text;
}

} // namespace

std::string ResolveStorePath(const StorePathInputs& inputs)
{
    if (IsSet(inputs.registry))
        return inputs.registry;
    std::string config;
    if (IsSet(inputs.xdgConfigHome) && *inputs.xdgConfigHome == '/')
        config = inputs.xdgConfigHome;
    else if (IsSet(inputs.home))
        config = std::string(inputs.home) + "/.config";
    else
        return std::string();
    return config + "/Tarvik/registry.sqlite";
}

std::string DefaultStorePath()
{
    StorePathInputs inputs;
    inputs.registry = std::getenv("TARVIK_REGISTRY");
    inputs.xdgConfigHome = std::getenv("XDG_CONFIG_HOME");
    inputs.home = std::getenv("HOME");
    if (!IsSet(inputs.home)) {
        const passwd* pw = getpwuid(getuid());
        inputs.home = pw ? pw->pw_dir : nullptr;
    }
    return ResolveStorePath(inputs);
}

} // namespace regstore
