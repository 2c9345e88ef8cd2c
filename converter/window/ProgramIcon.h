#pragma once
// The converter's icon: a globe with its graticule, drawn at run time so
// that it stays sharp at every size the desktop asks for.
#include <QIcon>

QIcon ConverterIcon();
