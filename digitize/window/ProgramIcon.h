#pragma once
// The digitizer's icon: a map sheet with a red point mark, drawn at run
// time so that it stays sharp at every size the desktop asks for.
#include <QIcon>

class QPainter;

QIcon DigitizerIcon();

// Paints the icon on size x size pixels; the icon files of the desktop
// entry are drawn by it at build time.
void DrawDigitizerIcon(QPainter& painter, int size);
