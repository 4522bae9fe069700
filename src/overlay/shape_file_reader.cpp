/*
 * Reads a shape file with its companion files in two steps. openShapeFile() checks the header, the
 * index, the fields and the coordinate system and returns a description without loading any
 * geometry. readShapeFile() takes that description, opens the files again by path and loads the
 * points, names and .prj text. Both report a failure by returning nothing and writing a message to
 * `error`, which therefore must not be null.
 */
#include "overlay/shape_file_reader.h"

#include "overlay/dbf_reader.h"
#include "overlay/polygon_file_messages.h"
#include "overlay/shapelib_handles.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace m27 {

namespace {

constexpr int kHeaderBytes = 100;
constexpr int kShapeTypeOffset = 32;
// A coordinate system text is a few hundred bytes; one of megabytes is not one.
constexpr qint64 kMostPrjBytes = 64 * 1024;

const QString kShortHeader = QStringLiteral(
    "シェープファイルのヘッダサイズが不足しています。\r\nファイルを確認して下さい。");

// `record` counts from 1, so callers add 1 to the index.
QString damagedRecord(int record) {
    return QStringLiteral("シェープファイルが壊れているため取り込めません。\r\n（%1 件目のデータ）")
        .arg(record);
}

// The text of the .prj at `prjPath`: empty when there is none, nothing when
// it is there but cannot be read or is too large to be one.
std::optional<QByteArray> readPrjText(const QString& prjPath) {
    QFile prj(prjPath);
    if (!prj.exists())
        return QByteArray();
    // The size is tested before anything is read: 65536 bytes are accepted, 65537 are not.
    if (!prj.open(QIODevice::ReadOnly) || prj.size() > kMostPrjBytes)
        return std::nullopt;
    return prj.readAll();
}

// The part starts of a sound record: the first 0, each larger than the one
// before and inside the vertices, so that every vertex belongs to a part.
bool soundPartStarts(const SHPObject& shape) {
    // The pointer is tested before its first element is read, and at least one part is required,
    // so the last index below is valid.
    if (shape.nParts < 1 || !shape.panPartStart || shape.panPartStart[0] != 0)
        return false;
    for (int k = 1; k < shape.nParts; ++k) {
        if (shape.panPartStart[k] <= shape.panPartStart[k - 1])
            return false;
    }
    // With 10 vertices the starts 0, 4, 7 pass; 0, 4, 4 fail in the loop, and 0, 4, 10 fail here
    // because the last part would have no vertex.
    return shape.panPartStart[shape.nParts - 1] < shape.nVertices;
}

} // namespace

QString shapeCompanionPath(const QString& path, const QString& extension) {
    // suffix() is what follows the last dot, so "area.v2.shp" becomes "area.v2.dbf"; a path
    // without a suffix, such as "area", just gains one.
    const QString suffix = QFileInfo(path).suffix();
    const QString stem = suffix.isEmpty() ? path : path.left(path.size() - suffix.size() - 1);
    return stem + QLatin1Char('.') + extension;
}

std::optional<PolygonFile> openShapeFile(const QString& path, QString* error) {
    // The header is read directly before the library opens the file, so an unreadable file, a
    // short header and a wrong type each get their own message.
    QFile shp(path);
    if (!shp.open(QIODevice::ReadOnly)) {
        *error = unreadableFileMessage(path);
        return std::nullopt;
    }
    const QByteArray header = shp.read(kHeaderBytes);
    shp.close();
    if (header.size() < kHeaderBytes) {
        *error = kShortHeader;
        return std::nullopt;
    }
    const qint32 shapeType = qFromLittleEndian<qint32>(header.constData() + kShapeTypeOffset);
    // Only the plain line and polygon types pass; their variants with Z or M values have other
    // type numbers and are refused.
    if (shapeType != SHPT_ARC && shapeType != SHPT_POLYGON) {
        *error = wrongShapeTypeMessage();
        return std::nullopt;
    }
    const ShpFile shapes = openShp(path);
    if (!shapes) {
        *error = QStringLiteral("シェープファイルが壊れているため取り込めません。\r\n"
                                "インデックスファイル（.shx）がないか、壊れています。");
        return std::nullopt;
    }

    PolygonFile file;
    file.path = path;
    file.isPolygon = shapeType == SHPT_POLYGON;
    file.recordCount = shapes->nRecords;

    const QString dbfPath = shapeCompanionPath(path, QStringLiteral("dbf"));
    // A missing .dbf is allowed and leaves the file without attributes. No fields although the
    // file exists counts as damage.
    if (std::optional<std::vector<PolygonFileField>> fields = readDbfFields(dbfPath)) {
        file.hasAttributes = true;
        file.fields = std::move(*fields);
    } else if (QFileInfo::exists(dbfPath)) {
        *error = QStringLiteral("項目ファイル（.dbf）が壊れているため取り込めません。");
        return std::nullopt;
    }

    const QString prjPath = shapeCompanionPath(path, QStringLiteral("prj"));
    const std::optional<QByteArray> prj = readPrjText(prjPath);
    // Nothing means an unreadable .prj, an empty text means there is none; only the first is an
    // error.
    if (!prj) {
        *error = unreadableFileMessage(prjPath);
        return std::nullopt;
    }
    // Without a .prj (an empty text) nothing is declared.
    const std::optional<FileCoordinateSystem> system = FileCoordinateSystem::fromWkt(*prj);
    if (!system) {
        *error = QStringLiteral("座標系ファイル（.prj）の座標系を経緯度に変換できないため"
                                "取り込めません。");
        return std::nullopt;
    }
    file.declaresWorldDatum = system->declaresWorldDatum();
    return file;
}

std::optional<PolygonFileContents> readShapeFile(const PolygonFile& file, int nameField,
                                                 QString* error) {
    const ShpFile shapes = openShp(file.path);
    if (!shapes) {
        *error = unreadableFileMessage(file.path);
        return std::nullopt;
    }
    PolygonFileContents contents;
    contents.shapes.reserve(std::size_t(shapes->nRecords));
    for (int r = 0; r < shapes->nRecords; ++r) {
        // Owns the record that SHPReadObject() allocates, so it is released on every way out of
        // the loop body.
        const ShpObject shape(SHPReadObject(shapes.get(), r));
        if (!shape) {
            *error = damagedRecord(r + 1);
            return std::nullopt;
        }
        // Added before the checks, so a null or empty record still takes its place and index r in
        // `shapes` stays record r.
        FileShape& read = contents.shapes.emplace_back();
        if (shape->nSHPType == SHPT_NULL || shape->nVertices == 0)
            continue;
        if (!soundPartStarts(*shape)) {
            *error = damagedRecord(r + 1);
            return std::nullopt;
        }
        // Copied out because the record is freed at the end of this pass. The starts were checked
        // above, so they all lie inside the points.
        read.partStarts.assign(shape->panPartStart, shape->panPartStart + shape->nParts);
        read.points.reserve(std::size_t(shape->nVertices));
        for (int i = 0; i < shape->nVertices; ++i)
            read.points.push_back({shape->padfX[i], shape->padfY[i]});
    }
    // A negative field number means that no names are read.
    if (nameField >= 0)
        contents.names =
            readDbfTexts(shapeCompanionPath(file.path, QStringLiteral("dbf")), nameField);
    // A .prj that cannot be read was refused when the file was opened.
    contents.coordinateSystemWkt =
        readPrjText(shapeCompanionPath(file.path, QStringLiteral("prj"))).value_or(QByteArray());
    return contents;
}

} // namespace m27
