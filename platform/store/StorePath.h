#pragma once
// Where the current user's store lives.
#include <string>

namespace regstore {

// What the location depends on; a null or empty text counts as unset.
struct StorePathInputs {
    const char* registry = nullptr;      // $TARVIK_REGISTRY: the file itself
    const char* xdgConfigHome = nullptr; // $XDG_CONFIG_HOME, used only when absolute
    const char* home = nullptr;          // the home folder
};

// $TARVIK_REGISTRY when set, otherwise <config>/Tarvik/registry.sqlite with
// <config> $XDG_CONFIG_HOME, or ~/.config when that is unset or relative (as
// the XDG rules say). "" when there is no home folder either.
std::string ResolveStorePath(const StorePathInputs& inputs);

// The rule above on this process's environment; the home folder is $HOME,
// or the user's entry in the password database when HOME is unset.
std::string DefaultStorePath();

} // namespace regstore
