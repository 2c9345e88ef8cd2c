#include "FeaturesFile.h"

#include "digitize/core/SaveFile.h"
#include "digitize/core/SidecarNames.h"
#include "digitize/core/SidecarRead.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace featuresfile {

namespace {

// What the document says it is, and the one layout this program writes.
const QLatin1String kFormatKey("format");
const QLatin1String kFormat("digitize features");
const QLatin1String kVersionKey("version");
constexpr int kVersion = 1;

const QLatin1String kColumnsKey("columns");
const QLatin1String kFeaturesKey("features");
const QLatin1String kNameKey("name");
const QLatin1String kTypeKey("type");
const QLatin1String kKindKey("kind");
const QLatin1String kVerticesKey("vertices");
const QLatin1String kValuesKey("values");

struct KindName {
    features::Kind kind;
    QLatin1String name;
};
const KindName kKinds[] = {{features::Kind::Point, QLatin1String("point")},
                           {features::Kind::Line, QLatin1String("line")},
                           {features::Kind::Polygon, QLatin1String("polygon")}};
const QLatin1String kText("text");
const QLatin1String kNumber("number");

QString KindText(features::Kind kind)
{
    for (const KindName& k : kKinds)
        if (k.kind == kind)
            return k.name;
    return QString();
}

std::optional<features::Kind> KindOf(const QString& text)
{
    for (const KindName& k : kKinds)
        if (k.name == text)
            return k.kind;
    return std::nullopt;
}

std::optional<features::Column> ColumnOf(const QJsonValue& value, QString* why)
{
    const QJsonObject o = value.toObject();
    const QString type = o.value(kTypeKey).toString();
    if (!value.isObject() || !o.value(kNameKey).isString()
        || !features::ColumnNameAllowed(o.value(kNameKey).toString())) {
        *why = QStringLiteral("a column has no name it may have");
        return std::nullopt;
    }
    if (type != kText && type != kNumber) {
        *why = QStringLiteral("a column is neither text nor number");
        return std::nullopt;
    }
    return features::Column{o.value(kNameKey).toString(),
                            type == kNumber ? features::ColumnType::Number : features::ColumnType::Text};
}

std::optional<features::Feature> FeatureOf(const QJsonValue& value, const std::vector<features::Column>& columns,
                                           QString* why)
{
    const QJsonObject o = value.toObject();
    const std::optional<features::Kind> kind = KindOf(o.value(kKindKey).toString());
    if (!value.isObject() || !kind) {
        *why = QStringLiteral("a feature is of no known kind");
        return std::nullopt;
    }
    features::Feature f;
    f.kind = *kind;
    if (!o.value(kNameKey).isString()) {
        *why = QStringLiteral("a feature has no name");
        return std::nullopt;
    }
    f.name = o.value(kNameKey).toString();
    for (const QJsonValue& v : o.value(kVerticesKey).toArray()) {
        const QJsonArray xy = v.toArray();
        if (xy.size() != 2 || !xy[0].isDouble() || !xy[1].isDouble() || !std::isfinite(xy[0].toDouble())
            || !std::isfinite(xy[1].toDouble())) {
            *why = QStringLiteral("a vertex is not two numbers");
            return std::nullopt;
        }
        f.vertices.emplace_back(xy[0].toDouble(), xy[1].toDouble());
    }
    if (f.vertices.empty() || (f.kind == features::Kind::Point && f.vertices.size() != 1)) {
        *why = QStringLiteral("a feature has no vertex, or a point more than one");
        return std::nullopt;
    }
    const QJsonArray values = o.value(kValuesKey).toArray();
    if (values.size() != qsizetype(columns.size())) {
        *why = QStringLiteral("a feature has not one value per column");
        return std::nullopt;
    }
    for (qsizetype c = 0; c < values.size(); ++c) {
        if (!values[c].isString() || !features::ValueFits(columns[std::size_t(c)].type, values[c].toString())) {
            *why = QStringLiteral("a value does not fit its column");
            return std::nullopt;
        }
        f.values.append(values[c].toString());
    }
    return f;
}

} // namespace

QString FileName(const QString& mapPath)
{
    const QString base = sidecar::Base(mapPath);
    return base.isEmpty() ? QString() : base + QStringLiteral(".features");
}

QByteArray Text(const features::FeatureSet& set)
{
    QJsonArray columns;
    for (const features::Column& c : set.columns)
        columns.append(QJsonObject{{kNameKey, c.name},
                                   {kTypeKey, c.type == features::ColumnType::Number ? kNumber : kText}});
    QJsonArray list;
    for (const features::Feature& f : set.features) {
        QJsonArray vertices;
        for (const QPointF& v : f.vertices)
            vertices.append(QJsonArray{v.x(), v.y()});
        list.append(QJsonObject{{kKindKey, KindText(f.kind)},
                                {kNameKey, f.name},
                                {kVerticesKey, vertices},
                                {kValuesKey, QJsonArray::fromStringList(f.values)}});
    }
    const QJsonObject root{{kFormatKey, kFormat}, {kVersionKey, kVersion}, {kColumnsKey, columns},
                           {kFeaturesKey, list}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

std::optional<features::FeatureSet> Parse(const QByteArray& text, QString* reason)
{
    QString why;
    auto refuse = [&]() -> std::optional<features::FeatureSet> {
        if (reason)
            *reason = why;
        return std::nullopt;
    };
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        why = QStringLiteral("it is not a features file");
        return refuse();
    }
    const QJsonObject root = document.object();
    if (root.value(kFormatKey).toString() != kFormat) {
        why = QStringLiteral("it is not a features file");
        return refuse();
    }
    if (root.value(kVersionKey).toInt(-1) != kVersion) {
        why = QStringLiteral("it was written by another version of the program");
        return refuse();
    }
    features::FeatureSet set;
    for (const QJsonValue& v : root.value(kColumnsKey).toArray()) {
        const std::optional<features::Column> column = ColumnOf(v, &why);
        if (!column)
            return refuse();
        for (const features::Column& other : set.columns)
            if (other.name.compare(column->name, Qt::CaseInsensitive) == 0) {
                why = QStringLiteral("two columns have the same name");
                return refuse();
            }
        set.columns.push_back(*column);
    }
    for (const QJsonValue& v : root.value(kFeaturesKey).toArray()) {
        const std::optional<features::Feature> feature = FeatureOf(v, set.columns, &why);
        if (!feature)
            return refuse();
        set.features.push_back(*feature);
    }
    return set;
}

LoadStatus Load(const QString& mapPath, features::FeatureSet* set, QString* message)
{
    *set = features::FeatureSet();
    const QString path = FileName(mapPath);
    QByteArray bytes;
    QString reason;
    switch (sidecar::ReadSidecar(path, kMaxFeaturesFileBytes, &bytes, &reason)) {
    case sidecar::ReadStatus::Missing: return LoadStatus::Missing;
    case sidecar::ReadStatus::Refused:
        if (message)
            *message = sidecar::ReadRefusedText(path, reason);
        return LoadStatus::Refused;
    case sidecar::ReadStatus::Read: break;
    }
    std::optional<features::FeatureSet> read = Parse(bytes, &reason);
    if (!read) {
        if (message)
            *message = sidecar::ReadRefusedText(path, reason);
        return LoadStatus::Refused;
    }
    *set = std::move(*read);
    return LoadStatus::Read;
}

QString Save(const QString& mapPath, const features::FeatureSet& set)
{
    const QString path = FileName(mapPath);
    if (set.features.empty() && set.columns.empty() && !path.isEmpty() && !QFileInfo::exists(path)
        && !QFileInfo(path).isSymLink())
        return QString();
    return digitizefiles::SaveFileOrExplain(path, Text(set), QStringLiteral("the features"));
}

} // namespace featuresfile
