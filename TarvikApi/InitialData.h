#pragma once
// The starter catalogue in the store: written whole by InitRegistry, with a
// mark that says it is whole.
//
// Earlier versions wrote it one value at a time, the pivot first, and left
// no mark: a start killed half-way, or a full disk, left a short catalogue
// that looked whole. A catalogue without the mark is completed from the
// initial-data file (entries the user made or changed are kept).
class CRegistry;

namespace tarvik {

// True when the store holds a whole catalogue: the mark is there.
bool IsCatalogueComplete(CRegistry& registry);

} // namespace tarvik
