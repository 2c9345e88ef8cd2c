#pragma once
// The converter's icon: a globe with its graticule, drawn at run time so
// that it stays sharp at every size the desktop asks for.
#include <QIcon>

class QPainter;

QIcon ConverterIcon();

// Paints the icon on size x size pixels; the icon files of the desktop
// entry are drawn by it at build time.
void DrawConverterIcon(QPainter& painter, int size);
