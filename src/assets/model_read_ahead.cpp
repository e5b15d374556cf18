// The worker that reads model files ahead of their upload.
#include "assets/model_read_ahead.hpp"

#include <exception>
#include <set>
#include <utility>

ModelReadAhead::ModelReadAhead(std::vector<std::string> paths, std::ptrdiff_t ahead,
                               ModelFileReader readFile)
    : paths_(std::move(paths)), readFile_(std::move(readFile)), read_(paths_.size()), room_(ahead) {
    for (std::promise<ModelSource>& promise : read_) {
        waiting_.push_back(promise.get_future());
    }
    worker_ = std::jthread([this](const std::stop_token& stop) { read(stop); });
}

ModelReadAhead::~ModelReadAhead() {
    worker_.request_stop();
    // Wakes a worker that waits for room, wherever the taking stopped.
    room_.release(static_cast<std::ptrdiff_t>(paths_.size()));
}

ModelSource ModelReadAhead::next() {
    ModelSource source = waiting_.at(taken_++).get();
    room_.release();
    return source;
}

void ModelReadAhead::read(const std::stop_token& stop) {
    std::set<std::string> decoded;
    for (std::size_t i = 0; i < paths_.size(); ++i) {
        room_.acquire();
        if (stop.stop_requested()) {
            return; // the reader goes: nobody takes the files still to come
        }
        try {
            read_[i].set_value(readFile_(paths_[i], &decoded));
        } catch (...) {
            read_[i].set_exception(std::current_exception());
        }
    }
}
