// Frame statistics of the timedemo: means, percentiles, hitches and the per-wave frame rates.
#include "app/frame_stats.hpp"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

// Collects the times of each frame and turns them into the timedemo's one-line report. add()
// judges a frame against its predecessors, then enters it in the running sums, the list of all
// frames and its wave's own list. Rates and percentiles are worked out from these on request, and
// come out as 0 for an empty list or a wave that was never shown. Times are kept in seconds and
// become milliseconds only in the results.
double rate(std::size_t frames, double seconds) {
    return seconds > 0.0 ? static_cast<double>(frames) / seconds : 0.0;
}

// Nearest rank: the smallest frame time with at least that fraction of frames at or below.
double percentileOf(std::vector<double> totals, double fraction) {
    // An empty list must leave here, as the clamp below would get the bounds 1 and 0.
    if (totals.empty()) {
        return 0.0;
    }
    const auto rank =
        static_cast<std::size_t>(std::ceil(fraction * static_cast<double>(totals.size())));
    // Ranks count from 1: a fraction of 0.95 over 50 frames gives 47.5, so rank 48 and index 47.
    // The clamp lifts the rank 0 of a zero fraction to the first frame.
    const std::size_t index = std::clamp<std::size_t>(rank, 1, totals.size()) - 1;
    // This reorders only the by-value copy. The caller's list has to stay in frame order for the
    // hitch test.
    std::nth_element(totals.begin(), totals.begin() + static_cast<std::ptrdiff_t>(index),
                     totals.end());
    return 1000.0 * totals[index];
}

} // namespace

void FrameStats::add(int wave, const FrameTimes& times, int renderScale) {
    // Tested before the frame joins totals_, or it would count among its own neighbours.
    if (isHitch(times.total)) {
        ++hitches_;
    }
    sum_.simulation += times.simulation;
    sum_.render += times.render;
    sum_.swap += times.swap;
    sum_.total += times.total;
    totals_.push_back(times.total);
    Span& span = waves_[wave];
    span.totals.push_back(times.total);
    span.seconds += times.total;
    // The first frame replaces the initial 100, so a run drawn wholly at 70 reports 70 for both
    // ends, not a highest of 100.
    lowestScale_ = scaled_ ? std::min(lowestScale_, renderScale) : renderScale;
    highestScale_ = scaled_ ? std::max(highestScale_, renderScale) : renderScale;
    scaled_ = true;
}

// Against the frames just before it, so that a slow phase (a crowd, a bigger window) is not a
// hitch of its own but a frame that stands out from its neighbours is.
bool FrameStats::isHitch(double total) const {
    // The first 60 frames have too few before them to be judged and never count as hitches.
    if (totals_.size() < hitchWindow) {
        return false;
    }
    std::vector<double> recent(totals_.end() - static_cast<std::ptrdiff_t>(hitchWindow),
                               totals_.end());
    // The median of an even count: the mean of the two middle frames.
    const auto upper = recent.begin() + static_cast<std::ptrdiff_t>(hitchWindow / 2);
    std::nth_element(recent.begin(), upper, recent.end());
    // The partial sort leaves the 30 smaller times in front of upper, so their largest is the
    // other middle frame.
    const double lowerMiddle = *std::max_element(recent.begin(), upper);
    const double median = (lowerMiddle + *upper) / 2.0;
    // With a median of 16 ms, a frame of 33 ms is a hitch and one of exactly 32 ms is not.
    return total > 2.0 * median;
}

double FrameStats::framesPerSecond() const {
    return rate(totals_.size(), sum_.total);
}

double FrameStats::waveFramesPerSecond(int wave) const {
    const auto found = waves_.find(wave);
    return found == waves_.end() ? 0.0 : rate(found->second.totals.size(), found->second.seconds);
}

double FrameStats::percentileMs(double fraction) const {
    return percentileOf(totals_, fraction);
}

double FrameStats::wavePercentileMs(int wave, double fraction) const {
    const auto found = waves_.find(wave);
    return found == waves_.end() ? 0.0 : percentileOf(found->second.totals, fraction);
}

std::string FrameStats::line(const RunOutcome& outcome) const {
    // Turns a sum in seconds into a mean in milliseconds: 2 s of rendering over 500 frames is 2 *
    // 2 = 4 ms.
    const double perFrameMs = frames() > 0 ? 1000.0 / frames() : 0.0;
    char text[768];
    // The arguments must keep the order and types of the format. Text beyond the buffer would be
    // cut off, not overrun it.
    std::snprintf(text, sizeof(text),
                  "timedemo frames=%d seconds=%.2f fps=%.1f p50_ms=%.2f p99_ms=%.2f hitches=%d "
                  "start_fps=%.1f start_p95_ms=%.2f start_p99_ms=%.2f wave1_fps=%.1f "
                  "wave1_p95_ms=%.2f wave1_p99_ms=%.2f wave5_fps=%.1f wave5_p95_ms=%.2f "
                  "wave5_p99_ms=%.2f sim_ms=%.3f render_ms=%.3f swap_ms=%.3f "
                  "scale_min=%d scale_max=%d peak_mib=%.1f wave=%d kills=%d bodies=%zu "
                  "seed=%" PRIu32,
                  frames(), sum_.total, framesPerSecond(), percentileMs(0.5), percentileMs(0.99),
                  hitches_, waveFramesPerSecond(0), wavePercentileMs(0, 0.95),
                  wavePercentileMs(0, 0.99), waveFramesPerSecond(1), wavePercentileMs(1, 0.95),
                  wavePercentileMs(1, 0.99), waveFramesPerSecond(5), wavePercentileMs(5, 0.95),
                  wavePercentileMs(5, 0.99), sum_.simulation * perFrameMs, sum_.render * perFrameMs,
                  sum_.swap * perFrameMs, lowestScale_, highestScale_, outcome.peakMib,
                  outcome.wave, outcome.kills, outcome.bodies, outcome.seed);
    return text;
}

double peakResidentMib() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            // Skips the six characters of the label. The number is in kB, so 204800 becomes 200
            // MiB.
            std::istringstream fields(line.substr(6));
            double kib = 0.0;
            fields >> kib;
            return kib / 1024.0;
        }
    }
    return 0.0;
}
