// A Shuffle started from a directory of many other files, as a home directory is: every
// picture is looked for there first and found in the picture set second. The directory still
// during the game, changed long ago before every Shuffle, or changed just before it, within the
// file system's clock tick, as a directory made moments before the game is.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "app/main_screen.h"
#include "app/program_state.h"
#include "app/scramble.h"
#include "bench/still_host.h"
#include "pc/machine.h"
#include "platform/program.h"
#include "platform/run.h"

namespace {

namespace fs = std::filesystem;

// The picture set beside the benchmarks' directory, as the build paints it.
fs::path GameDirectory() {
  return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "game";
}

// A scratch directory of `files` empty files, last changed an hour ago, as a directory the
// player has not touched during the game is.
class CrowdedDirectory {
 public:
  explicit CrowdedDirectory(int files) {
    std::string pattern = (fs::temp_directory_path() / "bench_big_directory.XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
    for (int i = 0; i < files; ++i) std::ofstream(path_ / ("file" + std::to_string(i) + ".txt"));
    ChangedAt(::time(nullptr) - 3600);
  }
  // Sets the directory's modification time, as a change at `time` (and `nanoseconds`) would
  // have.
  void ChangedAt(std::time_t time, long nanoseconds = 0) const {
    const timespec times[2] = {{time, nanoseconds}, {time, nanoseconds}};
    ::utimensat(AT_FDCWD, path_.c_str(), times, 0);
  }
  ~CrowdedDirectory() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

const CrowdedDirectory& CrowdedDirectoryOf(int files) {
  static std::map<int, std::unique_ptr<CrowdedDirectory>> directories;
  std::unique_ptr<CrowdedDirectory>& directory = directories[files];
  if (!directory) directory = std::make_unique<CrowdedDirectory>(files);
  return *directory;
}

// Shuffles after the main screen, the crowded directory looked in first; `before_each` runs
// before each, untimed.
template <typename BeforeEach>
void ShuffleAmongFiles(benchmark::State& state, const BeforeEach& before_each) {
  const CrowdedDirectory& crowded = CrowdedDirectoryOf(static_cast<int>(state.range(0)));
  bench::StillHost host(/*has_display=*/true);
  platform::Run run(host);
  pc::Machine& machine = run.machine();
  machine.files().set_directories({crowded.path(), GameDirectory()});
  platform::RunProgram(run, [&] {
    app::DrawMainScreen();
    std::time_t changes = 0;
    for (auto _ : state) {
      state.PauseTiming();
      before_each(crowded, ++changes);
      state.ResumeTiming();
      app::ScrambleBoard();
    }
  });
}

// The directory unchanged during the game.
void BM_ShuffleAmongFiles(benchmark::State& state) {
  ShuffleAmongFiles(state, [](const CrowdedDirectory&, std::time_t) {});
}
BENCHMARK(BM_ShuffleAmongFiles)->Arg(0)->Arg(50000)->Unit(benchmark::kMillisecond);

// The directory changed (long ago, by its time) before every Shuffle, so that each lists it
// afresh.
void BM_ShuffleAmongFilesListedAfresh(benchmark::State& state) {
  const std::time_t long_ago = ::time(nullptr) - 7200;
  ShuffleAmongFiles(state, [long_ago](const CrowdedDirectory& crowded, std::time_t changes) {
    crowded.ChangedAt(long_ago - changes);
  });
}
BENCHMARK(BM_ShuffleAmongFilesListedAfresh)->Arg(0)->Arg(50000)->Unit(benchmark::kMillisecond);

// The directory changed just before every Shuffle, as one the player filled moments before:
// each Shuffle lists it afresh, within the clock tick of its change.
void BM_ShuffleAmongFilesJustChanged(benchmark::State& state) {
  ShuffleAmongFiles(state, [](const CrowdedDirectory& crowded, std::time_t changes) {
    crowded.ChangedAt(::time(nullptr), changes);
  });
}
BENCHMARK(BM_ShuffleAmongFilesJustChanged)->Arg(0)->Arg(50000)->Unit(benchmark::kMillisecond);

}  // namespace
