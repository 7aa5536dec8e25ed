#include <pthread.h>

#include <QDir>
#include <QFile>
#include <QResource>
#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <new>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/picture/picture.h"
#include "platform/text/fatal.h"

namespace {

QString ResourcePath(const QString& name) {
    return QStringLiteral(":/pictures/") + name + QStringLiteral(".png");
}

QImage DecodeBytes(const QByteArray& bytes) {
    return DecodePng(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                     static_cast<std::size_t>(bytes.size()));
}

class PicturesAhead;
PicturesAhead& Ahead();

// The built-in pictures decoded on a worker thread, largest first, while the program sets up its
// first window. A picture asked for before the worker has reached it is decoded by the caller;
// one the worker is decoding is waited for.
class PicturesAhead {
public:
    // Joined before the built-in resources are unregistered: this object is made after them.
    ~PicturesAhead() {
        if (worker_.joinable()) worker_.join();
    }

    void Start() {
        if (worker_.joinable() || abandoned_) return;
        // A process forked from this one (a death test) has no worker: it decodes for itself.
        pthread_atfork(nullptr, nullptr, [] { Ahead().Abandon(); });
        worker_ = std::thread([this] { Run(); });
    }

    // The picture decoded ahead, or a null image when it is not among them (or did not decode).
    QImage Take(const std::string& name) {
        if (abandoned_) return {};
        std::unique_lock lock(mutex_);
        if (!worker_.joinable()) return {};
        changed_.wait(lock, [&] { return listed_; });
        auto it = std::find_if(entries_.begin(), entries_.end(),
                               [&](const Entry& e) { return e.name == name; });
        if (it == entries_.end()) return {};
        if (it->state == State::Waiting) {
            it->state = State::Taken;
            const QByteArray bytes = it->bytes;
            lock.unlock();
            return DecodeBytes(bytes);
        }
        changed_.wait(lock, [&] { return it->state != State::Decoding; });
        it->state = State::Taken;
        return std::move(it->image);
    }

private:
    enum class State { Waiting, Decoding, Done, Taken };

    // In the child of a fork: the worker thread and any lock it held stayed in the parent, so
    // neither is touched again (the thread object is let go unjoined).
    void Abandon() {
        abandoned_ = true;
        alignas(std::thread) static unsigned char parked[sizeof(std::thread)];
        if (worker_.joinable()) new (parked) std::thread(std::move(worker_));
    }
    struct Entry {
        std::string name;
        QByteArray bytes;
        QImage image;
        State state = State::Waiting;
    };

    void Run() {
        std::vector<Entry> entries;
        const QStringList files =
            QDir(QStringLiteral(":/pictures")).entryList({QStringLiteral("*.png")});
        for (const QString& file : files) {
            Entry entry;
            entry.name = file.chopped(4).toStdString();
            entry.bytes = QResource(QStringLiteral(":/pictures/") + file).uncompressedData();
            entries.push_back(std::move(entry));
        }
        std::sort(entries.begin(), entries.end(),
                  [](const Entry& a, const Entry& b) { return a.bytes.size() > b.bytes.size(); });
        {
            std::lock_guard lock(mutex_);
            entries_ = std::move(entries);
            listed_ = true;
        }
        changed_.notify_all();
        for (Entry& entry : entries_) {
            {
                std::lock_guard lock(mutex_);
                if (entry.state != State::Waiting) continue;
                entry.state = State::Decoding;
            }
            QImage image = DecodeBytes(entry.bytes);
            {
                std::lock_guard lock(mutex_);
                entry.image = std::move(image);
                entry.state = State::Done;
            }
            changed_.notify_all();
        }
    }

    bool abandoned_ = false;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool listed_ = false;
    std::vector<Entry> entries_;  // fixed once listed
    std::thread worker_;
};

PicturesAhead& Ahead() {
    static PicturesAhead ahead;
    return ahead;
}

}  // namespace

void DecodePicturesAhead() {
    Ahead().Start();
}

const QImage& NamedPicture(const std::string& name) {
    // Node-based map: references to its elements stay valid while others are added.
    static std::unordered_map<std::string, QImage> cache;
    if (auto found = cache.find(name); found != cache.end()) return found->second;

    QImage picture = Ahead().Take(name);
    if (picture.isNull()) {
        QFile file(ResourcePath(QString::fromStdString(name)));
        if (!file.open(QIODevice::ReadOnly)) FatalError("图片载入失败: " + name);
        picture = DecodeBytes(file.readAll());
    }
    if (picture.isNull()) FatalError("图片载入失败: " + name);
    return cache.emplace(name, std::move(picture)).first->second;
}
