// Frame statistics of the timedemo: means, percentiles and the per-wave frame rates.
#include "app/frame_stats.hpp"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

double rate(int frames, double seconds) {
    return seconds > 0.0 ? frames / seconds : 0.0;
}

} // namespace

void FrameStats::add(int wave, const FrameTimes& times) {
    sum_.simulation += times.simulation;
    sum_.render += times.render;
    sum_.swap += times.swap;
    sum_.total += times.total;
    totals_.push_back(times.total);
    Span& span = waves_[wave];
    ++span.frames;
    span.seconds += times.total;
}

double FrameStats::framesPerSecond() const {
    return rate(frames(), sum_.total);
}

double FrameStats::waveFramesPerSecond(int wave) const {
    const auto found = waves_.find(wave);
    return found == waves_.end() ? 0.0 : rate(found->second.frames, found->second.seconds);
}

double FrameStats::percentileMs(double fraction) const {
    if (totals_.empty()) {
        return 0.0;
    }
    std::vector<double> sorted = totals_;
    std::sort(sorted.begin(), sorted.end());
    // Nearest rank: the smallest frame time with at least that fraction of frames at or below.
    const auto rank =
        static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(sorted.size())));
    return 1000.0 * sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

std::string FrameStats::line(const RunOutcome& outcome) const {
    const double perFrameMs = frames() > 0 ? 1000.0 / frames() : 0.0;
    char text[512];
    std::snprintf(text, sizeof(text),
                  "timedemo frames=%d seconds=%.2f fps=%.1f p50_ms=%.2f p99_ms=%.2f "
                  "start_fps=%.1f wave1_fps=%.1f wave5_fps=%.1f sim_ms=%.3f render_ms=%.3f "
                  "swap_ms=%.3f peak_mib=%.1f wave=%d kills=%d bodies=%zu seed=%" PRIu32,
                  frames(), sum_.total, framesPerSecond(), percentileMs(0.5), percentileMs(0.99),
                  waveFramesPerSecond(0), waveFramesPerSecond(1), waveFramesPerSecond(5),
                  sum_.simulation * perFrameMs, sum_.render * perFrameMs, sum_.swap * perFrameMs,
                  outcome.peakMib, outcome.wave, outcome.kills, outcome.bodies, outcome.seed);
    return text;
}

double peakResidentMib() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            std::istringstream fields(line.substr(6));
            double kib = 0.0;
            fields >> kib;
            return kib / 1024.0;
        }
    }
    return 0.0;
}
