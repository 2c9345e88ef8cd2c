#pragma once
// The digitizer's icon: a map sheet with a red point mark, drawn at run
// time so that it stays sharp at every size the desktop asks for.
#include <QIcon>

QIcon DigitizerIcon();
