// When the game restarts itself for a heap of huge pages, and when it leaves the environment be.
#include "platform/huge_page_heap.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

TEST(HugePageHeap, RestartsOnlyWhenTheEnvironmentSaysNothingOfTheHeap) {
    EXPECT_EQ(hugePageTunables(nullptr, false), "glibc.malloc.hugetlb=1");
    // Set already: by the restart itself (no second one), or by the player, even to nothing.
    for (const char* current : {"glibc.malloc.hugetlb=1", "glibc.malloc.arena_max=2", ""}) {
        EXPECT_EQ(hugePageTunables(current, false), std::nullopt) << '"' << current << '"';
    }
}

TEST(HugePageHeap, TheRestartedGameNeverRestartsAgain) {
    // Whatever became of the tunables on the way: glibc drops them for a setuid program.
    for (const char* current : {static_cast<const char*>(nullptr), "glibc.malloc.hugetlb=1"}) {
        EXPECT_EQ(hugePageTunables(current, true), std::nullopt)
            << (current != nullptr ? current : "unset");
    }
}

// The environment variables of this test process, put back as they were when the test ends.
class SavedVariable {
  public:
    explicit SavedVariable(const char* name) : name_(name) {
        if (const char* value = std::getenv(name)) {
            value_ = value;
        }
    }
    ~SavedVariable() {
        if (value_) {
            setenv(name_, value_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    SavedVariable(const SavedVariable&) = delete;
    SavedVariable& operator=(const SavedVariable&) = delete;

  private:
    const char* name_;
    std::optional<std::string> value_;
};

// The tunables are set here, so the program is not started again whatever the mark says.
TEST(HugePageHeap, TheRestartedGameTakesItsMarkOutOfTheEnvironment) {
    const SavedVariable tunables("GLIBC_TUNABLES");
    const SavedVariable mark(hugePageRestartVariable);
    setenv("GLIBC_TUNABLES", "glibc.malloc.hugetlb=1", 1);
    setenv(hugePageRestartVariable, "1", 1);
    char program[] = "game";
    char* argv[] = {program, nullptr};
    restartWithHugePageHeap(argv);
    EXPECT_EQ(std::getenv(hugePageRestartVariable), nullptr);
    EXPECT_STREQ(std::getenv("GLIBC_TUNABLES"), "glibc.malloc.hugetlb=1");
}

} // namespace
