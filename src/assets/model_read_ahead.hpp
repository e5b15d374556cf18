// Reading a list of model files on one worker thread, in order, while the main thread does
// other work (opening the window, compiling shaders) and then uploads them one by one. The
// worker stays at most a few files ahead of the uploads, so that the decoded pixels waiting
// for the GL thread never add up to much memory.
#pragma once

#include "assets/model_source.hpp"

#include <cstddef>
#include <functional>
#include <future>
#include <semaphore>
#include <set>
#include <string>
#include <thread>
#include <vector>

// How the worker reads one file: readModelSource, or a stand-in that counts what it is asked for.
using ModelFileReader =
    std::function<ModelSource(const std::string& path, std::set<std::string>* decoded)>;

class ModelReadAhead {
  public:
    // Starts reading at once. Each texture file is decoded for the first model that names it
    // only: the catalogue shares it with the models after (SharedTextures).
    ModelReadAhead(std::vector<std::string> paths, std::ptrdiff_t ahead,
                   ModelFileReader readFile = readModelSource);
    // Stops the worker, wherever it is, and waits for it.
    ~ModelReadAhead();
    ModelReadAhead(const ModelReadAhead&) = delete;
    ModelReadAhead& operator=(const ModelReadAhead&) = delete;

    // The next file of the list, read; waits for the worker when it is not there yet.
    ModelSource next();

  private:
    void read(const std::stop_token& stop);

    std::vector<std::string> paths_;
    ModelFileReader readFile_;
    std::vector<std::promise<ModelSource>> read_;
    std::vector<std::future<ModelSource>> waiting_;
    std::counting_semaphore<> room_; // files the worker may read before the next is taken
    std::size_t taken_ = 0;
    std::jthread worker_; // last: it starts once everything it uses exists
};
