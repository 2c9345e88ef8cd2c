#pragma once
// Symbol visibility of the engine library.
#if defined(TARVIKAPI_BUILD)
#define TARVIKAPI_EXPORT __attribute__((visibility("default")))
#else
#define TARVIKAPI_EXPORT
#endif
