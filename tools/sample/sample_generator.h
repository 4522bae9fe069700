#pragma once

#include "world_model.h"

#include <QString>
#include <cstdint>
#include <functional>

// Builds a complete installed tree of sample data in a folder:
//   Bin/MIRELO27.ini, Bin/MIRELO27_P1.dat, Bin/TBData/ (user database)
//   H27Data/ (data-folder database), DRMData/ (road shape files)
// The same size and seed always give the same files.
namespace m27::sample {

struct SampleOptions {
    SampleSize size = SampleSize::Tiny;
    std::uint64_t seed = 1;
    // An empty or new folder, or with `force` any folder. Into a tree that
    // the generator did not make, a forced run writes the data folder and
    // the road shape files only: the user table folder and the settings and
    // parameter files that are there stay as they are.
    QString outDir;
    bool force = false;
};

// The file at the top of every tree the generator made.
inline constexpr char kSampleMarkerFileName[] = ".m27-sample";

struct SampleResult {
    bool ok = false;
    QString error;
    int meshes = 0;
    qint64 links = 0;
    int sections = 0;
    int units = 0;
};

// Progress lines for the command line; may be empty.
using SampleProgress = std::function<void(const QString& line)>;

SampleResult generateSample(const SampleOptions& options, const SampleProgress& progress = {});

} // namespace m27::sample
