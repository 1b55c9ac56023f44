#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "cli/program_pacing.h"
#include "temp_dir.h"

namespace zeridud::test {

// `program` on a manual ticker: a tick for every 5 ms the tool would sleep. With no line timing the
// frames go out as fast as the ticks come; the emulated converter keeps its line's timing, since it
// checks that no setting changes while bytes are still on its line. The device's writer thread
// writes for real, so each wait also yields to it.
class ManualPacing : public cli::ProgramPacing {
public:
    explicit ManualPacing(ConverterDevice::LineTiming timing) : timing_(timing) {}
    std::unique_ptr<Ticker> MakeTicker() override {
        auto made = std::make_unique<ManualTicker>();
        ticker_ = made.get();
        return made;
    }
    ConverterDevice::LineTiming Timing() const override { return timing_; }
    void Pass(std::chrono::milliseconds time) override {
        if (ticker_ != nullptr) ticker_->Tick(static_cast<int>(time.count() / 5));
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }

private:
    const ConverterDevice::LineTiming timing_;
    ManualTicker* ticker_ = nullptr;
};

// `zeridud-cli program ARGS` (split at spaces) run in this process on manual ticks; what it prints
// goes to out.txt and err.txt in `dir`, as with RunCliCommand. Returns the exit status.
inline int RunProgramHere(const std::string& args, const TempDir& dir,
                          ConverterDevice::LineTiming timing = ConverterDevice::LineTiming::None) {
    std::vector<std::string> words;
    std::istringstream in(args);
    for (std::string word; in >> word;) words.push_back(word);
    std::fflush(stdout);
    std::fflush(stderr);
    const int savedOut = ::dup(1), savedErr = ::dup(2);
    const int out = ::open((dir / "out.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const int err = ::open((dir / "err.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ::dup2(out, 1);
    ::dup2(err, 2);
    ManualPacing pacing(timing);
    const int status = cli::RunProgram(words, pacing);
    std::fflush(stdout);
    std::fflush(stderr);
    ::dup2(savedOut, 1);
    ::dup2(savedErr, 2);
    for (int fd : {out, err, savedOut, savedErr}) ::close(fd);
    return status;
}

}  // namespace zeridud::test
