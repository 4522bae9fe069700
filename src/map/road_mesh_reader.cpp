#include "map/road_mesh_reader.h"

#include "core/road_file_cipher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace m27 {

RoadMeshFile readRoadMeshFile(const QString& drmFolder, const QString& meshCode, int group) {
    RoadMeshFile result;
    const QString path = QDir(drmFolder).filePath(roadShapeFileName(meshCode, group));
    const auto fail = [&](const QString& reason) {
        result.error = QStringLiteral("道路形状ファイル「%1」を読み込めません。\r\n%2")
                           .arg(QDir::toNativeSeparators(path), reason);
        return result;
    };
    const QFileInfo info(path);
    if (!info.exists()) {
        // A mesh without roads of the group has no file; a folder that is
        // not there at all is a fault of the installation.
        if (!QFileInfo(drmFolder).isDir())
            result.error = QStringLiteral("道路形状ファイルのフォルダ「%1」がありません。")
                               .arg(QDir::toNativeSeparators(drmFolder));
        else
            result.missing = true;
        return result;
    }
    // A pipe or a device in its place would be read without end.
    if (!info.isFile())
        return fail(QStringLiteral("通常のファイルではありません。"));
    if (info.size() > kMaxRoadShapeFileBytes)
        return fail(QStringLiteral("%1 バイトを超えています。").arg(kMaxRoadShapeFileBytes));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(file.errorString());
    // As much as the file held when it was looked at, and a byte more to
    // notice one that grew past the limit since: a read of the limit itself
    // would reserve (and copy back) 256 MB for every file.
    const QByteArray stored = file.read(qMin(info.size(), kMaxRoadShapeFileBytes) + 1);
    if (file.error() != QFileDevice::NoError)
        return fail(file.errorString());
    if (stored.size() > kMaxRoadShapeFileBytes)
        return fail(QStringLiteral("%1 バイトを超えています。").arg(kMaxRoadShapeFileBytes));
    result.mesh =
        std::make_shared<const DecodedRoadMesh>(decodeRoadMesh(unscrambleRoadFile(stored)));
    return result;
}

RoadMeshReadAhead::RoadMeshReadAhead(QString drmFolder, std::vector<RoadMeshRequest> requests)
    : drmFolder_(std::move(drmFolder)) {
    jobs_.reserve(requests.size());
    for (RoadMeshRequest& r : requests) {
        byKey_.emplace(keyOf(r.meshIndex, r.group), jobs_.size());
        jobs_.push_back(Job{std::move(r), State::Waiting, {}});
    }
    if (!jobs_.empty())
        worker_ = std::thread([this] { work(); });
}

RoadMeshReadAhead::~RoadMeshReadAhead() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    if (worker_.joinable())
        worker_.join();
}

void RoadMeshReadAhead::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] {
            return stopping_ || (next_ < jobs_.size() && next_ < reached_ + kMostAhead);
        });
        if (stopping_)
            return;
        Job& job = jobs_[next_++];
        if (job.state != State::Waiting)
            continue; // the draw got there first
        job.state = State::Reading;
        const RoadMeshRequest request = job.request;
        lock.unlock();
        RoadMeshFile file = readRoadMeshFile(drmFolder_, request.meshCode, request.group);
        lock.lock();
        job.file = std::move(file);
        job.state = State::Read;
        changed_.notify_all();
    }
}

bool RoadMeshReadAhead::take(int meshIndex, int group, RoadMeshFile* file) {
    const auto found = byKey_.find(keyOf(meshIndex, group));
    if (found == byKey_.end())
        return false;
    std::unique_lock lock(mutex_);
    Job& job = jobs_[found->second];
    if (job.state == State::Taken)
        return false;
    // The draw asks in request order: what it passed it will not ask for.
    reached_ = std::max(reached_, found->second + 1);
    next_ = std::max(next_, reached_);
    changed_.notify_all();
    if (job.state == State::Waiting) {
        job.state = State::Reading;
        const RoadMeshRequest request = job.request;
        lock.unlock();
        *file = readRoadMeshFile(drmFolder_, request.meshCode, request.group);
        lock.lock();
    } else {
        changed_.wait(lock, [&] { return job.state == State::Read; });
        *file = std::move(job.file);
    }
    job.file = {};
    job.state = State::Taken;
    return true;
}

} // namespace m27
