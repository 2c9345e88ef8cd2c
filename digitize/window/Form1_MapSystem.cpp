// The map's grid system: its choice on the Parameters tab, the WGS84
// columns of the point table, and the files for other programs that a
// system makes possible: the scan's world file with its .prj, and the
// points as GeoJSON and GPX.
#include "digitize/window/Form1.h"

#include "digitize/core/PointExports.h"
#include "digitize/core/SaveFile.h"
#include "digitize/core/SidecarNames.h"
#include "digitize/core/WorldFile.h"
#include "digitize/window/Messages.h"
#include "platform/store/Store.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString kNoSystem = QStringLiteral("None");

QString savedText(const QStringList& paths)
{
    return paths.join(QLatin1Char('\n')) + QStringLiteral("\nhave been saved");
}

} // namespace

void Form1::OpenMapSystems(const std::string& keyFile, const std::string& initialData)
{
    if (!m_systems)
        m_systems = std::make_unique<mapsystem::MapSystems>(regstore::Store::Default());
    const QString chosen = selectedSystem();
    m_systems->Open(keyFile, initialData);
    const QSignalBlocker quiet(m_ui.Combo1);
    m_ui.Combo1->clear();
    m_ui.Combo1->addItem(kNoSystem, QString());
    for (const mapsystem::SystemName& name : m_systems->Names())
        m_ui.Combo1->addItem(QString::fromStdString(name.fullName + " (" + name.shortName + ")"),
                             QString::fromStdString(name.shortName));
    SelectSystem(chosen);
}

QString Form1::selectedSystem() const
{
    return m_ui.Combo1->currentData().toString();
}

void Form1::SelectSystem(const QString& shortName)
{
    const int row = shortName.isEmpty() ? 0 : m_ui.Combo1->findData(shortName);
    m_ui.Combo1->setCurrentIndex(row < 0 ? 0 : row);
    Combo1_Click();
}

void Form1::Combo1_Click()
{
    const bool hasSystem = !selectedSystem().isEmpty();
    m_ui.XY_Grid->SetCols(hasSystem ? int(PointTable::ShownColumnCount) : int(PointTable::ColumnCount));
    setColumnWidths();
    showTableRows(0, 0);
    m_points.SetWgs84(wgs84Of());
    m_ui.Command10->setEnabled(hasSystem);
}

PointTable::Wgs84Of Form1::wgs84Of() const
{
    const std::string system = selectedSystem().toStdString();
    if (system.empty() || !m_systems)
        return {};
    mapsystem::MapSystems* systems = m_systems.get();
    return [systems, system](double x, double y, double* longitude, double* latitude) {
        mapsystem::LonLat ll;
        if (!systems->ToWgs84(system, x, y, &ll))
            return false;
        *longitude = ll.longitude;
        *latitude = ll.latitude;
        return true;
    };
}

void Form1::withWgs84(PointTable::Point& point) const
{
    const PointTable::Wgs84Of convert = wgs84Of();
    point.hasWgs84 = convert && convert(point.x, point.y, &point.longitude, &point.latitude);
}

void Form1::Command9_Click()
{
    const QString image = m_ui.Text1->text();
    const QSize size = m_ui.Picture1->image().size();
    const std::optional<calibration::Edges> edges = calibration::ReadEdges(selectedType(), edgeTexts());
    const QString worldPath = worldfile::WorldFileName(image);
    if (size.isEmpty() || !edges || worldPath.isEmpty()) {
        messages::Critical(this, QStringLiteral("The scan cannot be georeferenced: open a map and give its four "
                                                "edges as numbers of the selected coordinate type."));
        return;
    }
    const worldfile::GeoTransform transform =
        m_controlFit.ok ? m_controlFit.transform : worldfile::FromEdges(*edges, size.width(), size.height());
    QStringList failures{digitizefiles::SaveFileOrExplain(worldPath, worldfile::WorldFileText(transform),
                                                          QStringLiteral("the world file"))};
    QStringList saved{worldPath};
    const std::string system = selectedSystem().toStdString();
    if (!system.empty() && m_systems) {
        const QString prjPath = worldfile::PrjFileName(image);
        const QString auxPath = worldfile::AuxFileName(image);
        failures << digitizefiles::SaveFileOrExplain(
            prjPath, QByteArray::fromStdString(m_systems->Wkt(system, true)), QStringLiteral("the .prj file"));
        failures << digitizefiles::SaveFileOrExplain(
            auxPath, worldfile::AuxFileText(QString::fromStdString(m_systems->Wkt(system, false))),
            QStringLiteral("GDAL's side file"));
        saved << prjPath << auxPath;
    }
    failures.removeAll(QString());
    if (!failures.isEmpty())
        messages::Critical(this, failures.join(QLatin1Char('\n')));
    else
        messages::Information(this, savedText(saved));
}

void Form1::Command10_Click()
{
    std::vector<digitizefiles::ExportPoint> points;
    for (const PointTable::Wgs84Point& p : m_points.Wgs84Points())
        points.push_back({p.number, p.longitude, p.latitude, m_points.At(p.number).x, m_points.At(p.number).y});
    const QString base = sidecar::Base(m_ui.Text1->text());
    if (base.isEmpty() || points.empty()) {
        messages::Critical(this, QStringLiteral("There is no point in WGS84 to export: choose the map's system "
                                                "and capture points first."));
        return;
    }
    const QString jsonPath = base + QStringLiteral(".geojson");
    const QString gpxPath = base + QStringLiteral(".gpx");
    QStringList failures{
        digitizefiles::SaveFileOrExplain(jsonPath, digitizefiles::GeoJsonText(points), QStringLiteral("the GeoJSON file")),
        digitizefiles::SaveFileOrExplain(gpxPath, digitizefiles::GpxText(points), QStringLiteral("the GPX file"))};
    failures.removeAll(QString());
    if (!failures.isEmpty())
        messages::Critical(this, failures.join(QLatin1Char('\n')));
    else
        messages::Information(this, savedText({jsonPath, gpxPath}));
}
