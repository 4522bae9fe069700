#pragma once

#include <QString>
#include <memory>
#include <shapefil.h>

// shapelib's file handles, closed with their owners, opened read-only with
// the library's error messages kept off the console (the import reports
// failures to the user in its own words).
namespace m27 {

struct ShpCloser {
    void operator()(SHPHandle handle) const { SHPClose(handle); }
};
struct DbfCloser {
    void operator()(DBFHandle handle) const { DBFClose(handle); }
};
struct ShpObjectDestroyer {
    void operator()(SHPObject* object) const { SHPDestroyObject(object); }
};

using ShpFile = std::unique_ptr<SHPInfo, ShpCloser>;
using DbfFile = std::unique_ptr<DBFInfo, DbfCloser>;
using ShpObject = std::unique_ptr<SHPObject, ShpObjectDestroyer>;

// Both take the path of any of the files (.shp, .shx, .dbf): shapelib puts
// its own extensions on the name without its extension.
ShpFile openShp(const QString& path);
DbfFile openDbf(const QString& path);

} // namespace m27
