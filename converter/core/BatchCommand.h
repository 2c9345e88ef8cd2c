#pragma once
// Tarvik --batch: converts coordinate files without any window, for
// scripts and servers.
#include <cstdio>
#include <string>
#include <vector>

// Converts each file in turn with one session (so each file starts from the
// choices the previous one left), writes each failure's message to err, and
// saves the choices. 0 when every file converted, 1 otherwise.
int RunBatch(const std::vector<std::string>& files, std::FILE* err);
