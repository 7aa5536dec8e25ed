#pragma once
// Small helpers the benchmark programs share: medians of timed samples, the figures of a run next
// to its peer, and temporary folders.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double Seconds(Clock::time_point begin, Clock::time_point end) {
    return std::chrono::duration<double>(end - begin).count();
}

inline double Median(std::vector<double> samples) {
    if (samples.empty()) return 0;
    std::sort(samples.begin(), samples.end());
    const std::size_t n = samples.size();
    return n % 2 ? samples[n / 2] : (samples[n / 2 - 1] + samples[n / 2]) / 2;
}

// The samples of a timed action and of its peer from the same iterations; the action's time is
// the iteration time, and the medians of both and their ratio become counters.
class PeerSamples {
public:
    PeerSamples(const char* name, const char* peerName) : name_(name), peerName_(peerName) {}

    void Add(benchmark::State& state, double seconds, double peerSeconds) {
        own_.push_back(seconds);
        peer_.push_back(peerSeconds);
        state.SetIterationTime(seconds);
    }

    // A part of the action timed on its own, reported as the median of its samples.
    void AddPart(const std::string& part, double seconds) { parts_[part].push_back(seconds); }

    void Report(benchmark::State& state) const {
        if (own_.empty()) return;
        const double own = Median(own_) * 1000;
        const double peer = Median(peer_) * 1000;
        state.counters[name_ + "_ms"] = own;
        state.counters[peerName_ + "_ms"] = peer;
        state.counters["ratio"] = peer > 0 ? own / peer : 0;
        for (const auto& [part, samples] : parts_)
            state.counters[part + "_ms"] = Median(samples) * 1000;
    }

private:
    std::string name_, peerName_;
    std::vector<double> own_, peer_;
    std::map<std::string, std::vector<double>> parts_;
};

// A fresh folder under the temporary folder, removed with the object.
class TempFolder {
public:
    TempFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "taxcalc-bench-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

}  // namespace bench
