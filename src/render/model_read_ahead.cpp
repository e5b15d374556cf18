// The worker that reads model files ahead of their upload.
#include "render/model_read_ahead.hpp"

#include <chrono>
#include <exception>
#include <set>
#include <utility>

ModelReadAhead::ModelReadAhead(std::vector<std::string> paths, std::ptrdiff_t ahead)
    : paths_(std::move(paths)), read_(paths_.size()), room_(ahead) {
    for (std::promise<ModelSource>& promise : read_) {
        waiting_.push_back(promise.get_future());
    }
    worker_ = std::jthread([this](const std::stop_token& stop) { read(stop); });
}

ModelReadAhead::~ModelReadAhead() {
    worker_.request_stop();
}

ModelSource ModelReadAhead::next() {
    ModelSource source = waiting_.at(taken_++).get();
    room_.release();
    return source;
}

void ModelReadAhead::read(const std::stop_token& stop) {
    std::set<std::string> decoded;
    for (std::size_t i = 0; i < paths_.size(); ++i) {
        // Polled, so that a game that ends during start-up does not wait on a file never taken.
        while (!room_.try_acquire_for(std::chrono::milliseconds(20))) {
            if (stop.stop_requested()) {
                return;
            }
        }
        try {
            read_[i].set_value(readModelSource(paths_[i], &decoded));
        } catch (...) {
            read_[i].set_exception(std::current_exception());
        }
    }
}
