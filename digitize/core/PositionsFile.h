#pragma once
// The positions file: where each point of the XY file was clicked on the
// map image, so that a reopened map shows its marks again. The XY file
// keeps its columns for the programs that read it; the positions live
// beside it, one line a point in the XY file's order: the image pixel's X
// and Y as plain decimals separated by a blank, or "-" for a point whose
// position is not known. Lines end with CR LF.
//
// The points of a reopened map are those of its XY file; positions are
// taken only when the file has one line for each of them, so that a points
// file edited or written elsewhere (or before positions were kept) brings
// its rows back without marks rather than with wrong ones.
#include "digitize/core/PointTable.h"

#include <QByteArray>
#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <optional>

namespace digitizefiles {

// Name of the positions file of an XY file: its path less the last four
// characters, then ".positions" (map.txt gives map.positions).
QString PositionsFileName(const QString& xyPath);

// The file's bytes for the points' positions, in image pixels.
QByteArray PositionsFileText(const QList<std::optional<QPointF>>& pixels);
// Its lines read back; a line that is no position gives nullopt.
QList<std::optional<QPointF>> ReadPositions(const QByteArray& bytes);

// The points of the rows of an XY file (its header row first), read in the
// coordinate type, with their positions in twips (pixels times the twips of
// a pixel) when there is one for each row. Rows that do not have the five
// cells of a point are skipped; at most PointTable::kMaxPoints come back.
QList<PointTable::Point> RestoredPoints(calibration::CoordinateType type, const QList<QStringList>& rows,
                                        const QList<std::optional<QPointF>>& pixels, double twipsPerPixelX,
                                        double twipsPerPixelY);

} // namespace digitizefiles
