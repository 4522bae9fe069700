#pragma once

#include "map/road_mesh_decoder.h"

#include <QString>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

// Reading a road shape file from the data folder, and reading the files of a
// draw ahead of it on a second thread.
namespace m27 {

// The largest road shape file read [bytes]: the densest mesh of a real
// delivery needs a few megabytes.
inline constexpr qint64 kMaxRoadShapeFileBytes = 256LL * 1024 * 1024;

// One file read: the decoded mesh, or nothing with `missing` (a mesh without
// roads of the group has no file) or with the message of a file that exists
// but cannot be read.
struct RoadMeshFile {
    std::shared_ptr<const DecodedRoadMesh> mesh;
    bool missing = false;
    QString error;
};

// Reads, unscrambles and decodes the file of a mesh and group. Touches
// nothing shared: any thread may call it.
RoadMeshFile readRoadMeshFile(const QString& drmFolder, const QString& meshCode, int group);

// A file the draw will ask for, in the order it will ask.
struct RoadMeshRequest {
    int meshIndex = 0;
    QString meshCode;
    int group = 0;
};

// Reads the files of a draw on a second thread while the draw works through
// them on its own. The worker stays at most kMostAhead files ahead of the
// draw, so that a view of all Japan holds only a window of decoded files
// beyond what the cache keeps. When the draw asks for a file the worker has
// not started, the draw reads it itself: the two threads never wait for a
// file both could read.
class RoadMeshReadAhead {
public:
    static constexpr int kMostAhead = 48;

    RoadMeshReadAhead(QString drmFolder, std::vector<RoadMeshRequest> requests);
    // Stops the worker; files read and not taken are dropped.
    ~RoadMeshReadAhead();
    RoadMeshReadAhead(const RoadMeshReadAhead&) = delete;
    RoadMeshReadAhead& operator=(const RoadMeshReadAhead&) = delete;

    // The file of a request: false when it is not one of the requests (or
    // was taken before).
    bool take(int meshIndex, int group, RoadMeshFile* file);

private:
    enum class State { Waiting, Reading, Read, Taken };
    struct Job {
        RoadMeshRequest request;
        State state = State::Waiting;
        RoadMeshFile file;
    };
    static long long keyOf(int meshIndex, int group) { return (long long)meshIndex * 8 + group; }
    void work();

    QString drmFolder_;
    std::vector<Job> jobs_;
    std::unordered_map<long long, std::size_t> byKey_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::size_t next_ = 0;    // the worker's next job
    std::size_t reached_ = 0; // one past the last job the draw asked for
    bool stopping_ = false;
    std::thread worker_;
};

} // namespace m27
