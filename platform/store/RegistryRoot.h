#pragma once
// Root handles of the per-user store, in the spirit of registry roots. Only
// the current user's root exists here; its store is a SQLite file (see
// Store.h).
#include <cstdint>

using HKEY = std::uintptr_t;
constexpr HKEY HKEY_CURRENT_USER = 0x80000001u;
