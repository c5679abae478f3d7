/*
 * Measures the game's balance by racing it in worker processes and writes a table, a summary and
 * plots. The Coordinator first runs a campaign per configuration and player, which keeps a copy of
 * the save at the start of each level asked for. It then runs measured races from copies of those
 * saves. A worker reads a JSON job file and prints one JSON object per line, which the Coordinator
 * reads once the worker has ended. The order is fixed: the campaigns fill skills_, which decides
 * the races to measure, and their results fill the report.
 */
#include "host/balance_report.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <thread>

#include "host/balance_plots.h"
#include "host/balance_summary.h"
#include "host/balance_table.h"
#include "host/game_host.h"
#include "host/race_runner.h"
#include "platform/app/child_processes.h"
#include "platform/log/log.h"
#include "platform/storage/preferences.h"
#include "platform/storage/storage.h"
#include "save/game_save_data.h"
#include "save/settings_save_data.h"
#include "save/var.h"

namespace zeno {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using Level = AutopilotSkill::Level;

namespace {

// A player's position here goes into the campaign seeds and the keys of skills_, so reordering the
// list changes the races the campaigns play.
constexpr Level PLAYERS[] = {Level::Novice, Level::Casual, Level::Expert};
// The expert wins a level for a stuck player within this many tries, or the level is out of reach.
constexpr int MAX_HELPED_TRIES = 4;
// Configuration files and job files larger than this are not read.
constexpr std::uintmax_t MAX_FILE_BYTES = 4u << 20;
// Files of a data folder that make up a save; the log and the analytics events are left behind.
constexpr std::string_view SAVE_FILES[] = {Var::GameSaveData::FILE_NAME, SettingsSaveData::FILE_NAME};

// Folds one value into a running hash, so the order of the values counts. Unsigned arithmetic
// wraps the same way everywhere, which keeps the seeds repeatable, and the shifts and the
// multiplication spread neighbouring inputs such as run 1 and run 2 far apart.
std::uint32_t Mix(std::uint32_t hash, std::uint32_t value) {
  hash ^= value + 0x9e3779b9u + (hash << 6) + (hash >> 2);
  hash ^= hash >> 16;
  hash *= 0x7feb352du;
  hash ^= hash >> 15;
  return hash;
}

// The fixed constant differs from the one in RunSeed, which keeps campaign and measured seeds
// apart for equal numbers. The configuration is left out, so race 5 of a player's campaign has the
// same seed in both configurations.
std::uint32_t CampaignSeed(std::uint32_t seed, int player, int race) {
  return Mix(Mix(Mix(seed, 0x43414d50u), static_cast<std::uint32_t>(player)),
             static_cast<std::uint32_t>(race));
}

std::string PlayerName(Level level) {
  return std::string(AutopilotSkill::Name(level));
}

// The campaign worker writes its snapshots under this name and PlayRuns builds the same path to
// find them. Level 3 gives level-03 and level 120 gives level-120.
std::string LevelFolderName(int level) {
  return fmt::format("level-{:02}", level);
}

// A JSON object from a file the report relies on; none, with the reason, otherwise.
std::optional<Json> ReadJsonObject(const fs::path& path, std::string_view what, std::string& error) {
  std::error_code code;
  if (!fs::is_regular_file(path, code)) {
    error = fmt::format("{} {} is not a file", what, path.string());
    return std::nullopt;
  }
  const std::optional<std::string> text = storage::ReadFile(path, MAX_FILE_BYTES);
  if (!text) {
    error = fmt::format("{} {} cannot be read", what, path.string());
    return std::nullopt;
  }
  // With exceptions turned off, broken text comes back as a discarded value, which the next test
  // catches along with arrays and plain values.
  Json document = Json::parse(*text, nullptr, false);
  if (document.is_discarded() || !document.is_object()) {
    error = fmt::format("{} {} is not a JSON object", what, path.string());
    return std::nullopt;
  }
  return document;
}

// The target is emptied first so that nothing of an earlier save is left in it. A file missing
// from the source is skipped: before the first race there is no save yet, and the empty copy then
// stands for a new install.
bool CopySave(const fs::path& from, const fs::path& to) {
  std::error_code code;
  fs::remove_all(to, code);
  fs::create_directories(to, code);
  if (code) return false;
  for (const std::string_view name : SAVE_FILES) {
    const fs::path file = from / name;
    if (!fs::exists(file, code)) continue;
    fs::copy_file(file, to / name, fs::copy_options::overwrite_existing, code);
    if (code) {
      log::Error("Could not copy {} to {}: {}", file.string(), to.string(), code.message());
      return false;
    }
  }
  return true;
}

// One race in `folder` as `zenorally --headless --data-dir folder --seed seed --races 1
// --autopilot=skill` plays it: a fresh boot of the game on that folder's save. Its race line, or
// none when the game did not get through a race.
std::optional<std::string> PlayRace(const fs::path& folder, const fs::path& config, std::uint32_t seed,
                                    Level skill) {
  // A folder without a save is a new install, whatever an earlier race in this process left.
  storage::SetDataFolder(folder);
  Preferences::Reload();
  Var::gameSaveData = Var::GameSaveData();
  Var::settingsSaveData = SettingsSaveData();
  GameHost::Options boot;
  boot.dataFolder = folder;
  boot.logToDataFolder = true;
  boot.configFile = config;
  boot.seed = seed;
  boot.autopilot = true;
  boot.autopilotSkill = skill;
  GameHost host(boot);
  if (!host.Boot()) return std::nullopt;
  RaceRunner::Options races;
  races.races = 1;
  // What the runner writes ends in this string and is dropped, so it cannot mix with the JSON
  // lines the worker prints to its own output.
  std::ostringstream lines;
  const std::vector<RaceRunner::RaceResult> results = RaceRunner::Run(host, races, lines);
  // Once booted, the host is shut down even when no race came out of it, before the caller copies
  // or removes the folder.
  host.Shutdown();
  if (results.empty()) return std::nullopt;
  return results.back().ToJson();
}

// Where a save stands in the levels: a won race moves it on, a lost one leaves it.
struct Progress {
  int overallLevel = 0;
  bool bonus = false;
  int bonusLevel = 0;
  bool operator==(const Progress&) const = default;
  // The save counts levels from 0, while jobs, folders and the report count them from 1.
  int level() const { return overallLevel + 1; }

  // Reads the save held in memory, so it tells the state after a race only until the next PlayRace
  // resets it.
  static Progress Now() {
    const Var::GameSaveData& save = Var::gameSaveData;
    return {save.levelPack.overallLevel, save.transitionLevelActive, save.levelPack.bonusLevel};
  }
};

// The worker's campaign: the player plays on from a new install, replaying lost levels, and the
// save at the start of each level asked for is kept for the measured races.
int RunCampaign(const Json& job, std::ostream& out) {
  const std::optional<Level> player = AutopilotSkill::Parse(job.value("player", ""));
  const fs::path work = job.value("work", "");
  const fs::path saves = job.value("saves", "");
  const fs::path config = job.value("config", "");
  const int first = job.value("firstLevel", 1);
  const int last = job.value("lastLevel", 1);
  const int playerIndex = job.value("playerIndex", 0);
  const auto seed = job.value("seed", std::uint32_t{1});
  if (!player || work.empty() || saves.empty() || first < 1 || last < first ||
      last > BalanceReport::MAX_LEVEL) {
    log::Error("The campaign job is incomplete");
    return 1;
  }
  std::error_code code;
  fs::remove_all(work, code);
  fs::create_directories(work, code);
  // The work folder has just been emptied, so the default progress and the default playerSkill
  // describe the save the first race will start from.
  Progress progress;
  float skill = Var::GameSaveData().playerSkill;
  int losses = 0;
  std::map<int, bool> kept;
  // Generous: every level lost up to the limit and then won by the expert, bonus levels too.
  const int maxRaces = 2 * (last + 1) * (BalanceReport::MAX_TRIES + MAX_HELPED_TRIES);
  for (int race = 0; race < maxRaces; ++race) {
    const int level = progress.level();
    // Passing the last level ends the campaign well. The last level itself is therefore still
    // raced until it is won, although its snapshot is already kept.
    if (level > last) return 0;
    // Only the first arrival at a level is kept, because a replay after a loss starts from a save
    // that has already been through that loss. An active bonus level is not the start of a
    // numbered level and waits.
    if (!progress.bonus && level >= first && !kept[level]) {
      if (!CopySave(work, saves / LevelFolderName(level))) return 1;
      kept[level] = true;
      out << Json{{"snapshot", level}, {"playerSkill", skill}}.dump() << '\n' << std::flush;
    }
    // Being stuck is a finding, not a failure, so the status is 0. The player loses MAX_TRIES
    // times, then the expert loses four more times before this is reached; levels beyond it get no
    // snapshot.
    if (losses >= BalanceReport::MAX_TRIES + MAX_HELPED_TRIES) {
      out << Json{{"stuck", level}}.dump() << '\n' << std::flush;
      return 0;
    }
    // From here on the expert plays on the player's own save, until a win sets the losses back to
    // zero and the player takes over again.
    const bool helped = losses >= BalanceReport::MAX_TRIES;
    // The running race number goes into the seed, so each retry of a lost level is played with a
    // new seed.
    const std::optional<std::string> line =
        PlayRace(work, config, CampaignSeed(seed, playerIndex, race), helped ? Level::Expert : *player);
    if (!line) {
      log::Error("Race {} of the {} campaign was not played", race, PlayerName(*player));
      return 1;
    }
    const Progress after = Progress::Now();
    // The win is read from the save rather than from the race line: any change in the three fields
    // counts. Comparing the bonus fields too catches a win that leaves overallLevel where it was.
    const bool won = !(after == progress);
    losses = won ? 0 : losses + 1;
    skill = Var::gameSaveData.playerSkill;
    out << Json{{"campaign", race}, {"level", level}, {"bonus", progress.bonus},
                {"helped", helped}, {"won", won},     {"race", Json::parse(*line, nullptr, false)}}
               .dump()
        << '\n'
        << std::flush;
    progress = after;
  }
  // A safety limit: without it, progress that keeps changing but never passes the last level would
  // loop forever.
  log::Error("The {} campaign did not reach level {} in {} races", PlayerName(*player), last, maxRaces);
  return 1;
}

// The worker's measured races: each from its save, in a folder of its own.
int RunRaces(const Json& job, std::ostream& out) {
  const fs::path work = job.value("work", "");
  const fs::path config = job.value("config", "");
  const Json& races = job.contains("races") ? job["races"] : Json();
  if (work.empty() || !races.is_array()) {
    log::Error("The race job is incomplete");
    return 1;
  }
  int status = 0;
  for (size_t i = 0; i < races.size(); ++i) {
    const Json& race = races[i];
    const std::optional<Level> player =
        AutopilotSkill::Parse(race.is_object() ? race.value("player", "") : std::string());
    const fs::path save = race.is_object() ? race.value("save", "") : std::string();
    const auto seed = race.is_object() ? race.value("seed", std::uint32_t{1}) : 1u;
    // Racing changes the save, so each race gets its own copy and the snapshot stays as it was for
    // the other runs that start from it.
    const fs::path folder = work / fmt::format("race-{}", i);
    if (!player || save.empty() || !CopySave(save, folder)) {
      log::Error("Race {} of the job cannot be set up", i);
      status = 1;
      continue;
    }
    const std::optional<std::string> line = PlayRace(folder, config, seed, *player);
    std::error_code code;
    fs::remove_all(folder, code);
    if (!line) {
      status = 1;
      continue;
    }
    // Failed races print nothing, so the line carries its position in the job for the Coordinator
    // to match it by. The flush hands over each finished race at once, even if a later one brings
    // the worker down.
    out << Json{{"index", i}, {"race", Json::parse(*line, nullptr, false)}}.dump() << '\n' << std::flush;
  }
  return status;
}

// The report's side of it all.
class Coordinator {
 public:
  explicit Coordinator(const BalanceReport::Options& options) : options_(options) {
    work_ = options.folder / ".work";
    // The base configuration is always index 0 and the compared one, if there is one, index 1;
    // tasks and skills_ refer to configurations by this index.
    configs_.push_back({"base", options.configFile});
    if (!options.compareFile.empty()) configs_.push_back({"compare", options.compareFile});
    // The processor count may be reported as 0 when it is unknown, so at least one job is allowed.
    // RunJobs relies on this: with no places it would start nothing.
    jobs_ =
        options.jobs > 0 ? options.jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  }

  int Run(std::ostream& out) {
    std::error_code code;
    // Clears what an interrupted run may have left behind, so no old job file or output is taken
    // for a new one.
    fs::remove_all(work_, code);
    fs::create_directories(work_, code);
    if (code) {
      log::Error("The report folder {} cannot be written: {}", options_.folder.string(), code.message());
      return 1;
    }
    out << fmt::format(
               "Balance report: levels {}-{}, {} runs per level and player, {} configuration(s), {} jobs\n",
               options_.firstLevel, options_.lastLevel, options_.runs, configs_.size(), jobs_)
        << std::flush;
    bool ok = PlayCampaigns(out);
    // The call stands to the left of the && so that it runs even after a failed step; the report
    // then covers whatever was measured, and the exit status still tells of the failure.
    ok = PlayRuns(out) && ok;
    ok = WriteReport(out) && ok;
    fs::remove_all(work_, code);
    return ok ? 0 : 1;
  }

 private:
  // An empty file stands for the built-in configuration.
  struct Config {
    std::string label;
    fs::path file;
  };
  // One measured race. Its position in tasks_ is also the position of its result in results_.
  struct Task {
    size_t config = 0;
    int player = 0;
    int level = 0;
    int run = 0;
    std::uint32_t seed = 0;
  };
  struct Job {
    Json request;
    std::string name;
    // What to do with each line the worker printed.
    std::function<void(const Json&)> onLine;
    // Bigger jobs start first, so the last to finish are short.
    int weight = 0;
  };

  // Lies in the report folder and not under the work folder, so the snapshots remain after the
  // run. Label and player keep the workers of different campaigns from writing into each other's
  // saves.
  fs::path SavesOf(size_t config, int player) const {
    return options_.folder / "saves" / configs_[config].label / PlayerName(PLAYERS[player]);
  }

  // Runs the jobs on worker processes, as many at once as allowed. False when a worker failed.
  bool RunJobs(std::vector<Job>& jobs) {
    ChildProcesses workers;
    size_t next = 0;
    bool ok = true;
    while (true) {
      while (next < jobs.size() && workers.running() < jobs_) {
        Job& job = jobs[next];
        const fs::path file = work_ / (job.name + ".json");
        if (!storage::WriteFileAtomic(file, job.request.dump(2)) ||
            !workers.Start(static_cast<int>(next), options_.program,
                           {"--headless", "--balance-worker", file.string()}, work_ / (job.name + ".out"),
                           work_ / (job.name + ".err"))) {
          // A job that does not start is reported and passed over, since the index moves on either
          // way; its results simply stay missing.
          log::Error("The job {} could not be started", job.name);
          ok = false;
        }
        ++next;
      }
      const std::optional<ChildProcesses::Ended> ended = workers.WaitForOne();
      // The inner loop fills every free place first, so when there is no worker left to wait for,
      // no job is left to start either.
      if (!ended) break;
      // The id given to Start was the job's index, so the vector must not be reordered or
      // shortened while workers run. Collect is on the left so that output is read after an
      // earlier failure too.
      ok = Collect(jobs[static_cast<size_t>(ended->id)], ended->status) && ok;
    }
    return ok;
  }

  // Reads what a worker printed; false when it failed, whose errors are then kept in the report folder.
  bool Collect(Job& job, int status) {
    // Read whatever the status is, so the races a worker finished before failing still count. The
    // callbacks run one after another on this thread, which is why they can fill the shared
    // members without locks.
    std::ifstream lines(work_ / (job.name + ".out"));
    for (std::string line; std::getline(lines, line);) {
      const Json parsed = Json::parse(line, nullptr, false);
      try {
        if (parsed.is_object()) job.onLine(parsed);
      } catch (const Json::exception& e) {
        // One bad line costs only itself; the rest of the output is still read.
        log::Error("The job {} printed a line that is not understood: {}", job.name, e.what());
      }
    }
    if (status == 0) return true;
    const fs::path kept = options_.folder / (job.name + ".err");
    std::error_code code;
    // The work folder is deleted at the end of Run, so the errors have to be copied out of it
    // here.
    fs::copy_file(work_ / (job.name + ".err"), kept, fs::copy_options::overwrite_existing, code);
    log::Error("The job {} failed (status {}); its errors are in {}", job.name, status, kept.string());
    return false;
  }

  bool PlayCampaigns(std::ostream& out) {
    out << "Playing each player's way to the levels\n";
    std::vector<Job> jobs;
    for (size_t c = 0; c < configs_.size(); ++c)
      for (int p = 0; p < static_cast<int>(std::size(PLAYERS)); ++p) {
        BalanceSummary::Campaign& campaign = campaigns_.emplace_back();
        campaign.config = configs_[c].label;
        campaign.player = PlayerName(PLAYERS[p]);
        // The callback is given the index and not the reference, because adding the next campaign
        // can move the vector's elements.
        const size_t index = campaigns_.size() - 1;
        Job job;
        job.name = fmt::format("campaign-{}-{}", configs_[c].label, campaign.player);
        job.request = {{"kind", "campaign"},
                       {"player", campaign.player},
                       {"playerIndex", p},
                       {"config", configs_[c].file.string()},
                       {"work", (work_ / job.name).string()},
                       {"saves", SavesOf(c, p).string()},
                       {"firstLevel", options_.firstLevel},
                       {"lastLevel", options_.lastLevel},
                       {"seed", options_.seed}};
        job.onLine = [this, index, c, p](const Json& line) { OnCampaignLine(index, c, p, line); };
        jobs.push_back(std::move(job));
      }
    return RunJobs(jobs);
  }

  // Takes three sorts of line: a snapshot, a stuck level, or else a race that was played. The
  // first two return early so that they are not counted as races.
  void OnCampaignLine(size_t index, size_t config, int player, const Json& line) {
    BalanceSummary::Campaign& campaign = campaigns_[index];
    if (line.contains("snapshot")) {
      const int level = line.value("snapshot", 0);
      // The entry also marks that a save exists for this level: PlayRuns measures only the levels
      // found in this map.
      skills_[{config, player, level}] = line.value("playerSkill", 1.0f);
      campaign.lastReached = std::max(campaign.lastReached, level);
      return;
    }
    if (line.contains("stuck")) {
      campaign.stuckAt = line.value("stuck", 0);
      return;
    }
    ++campaign.races;
    const bool won = line.value("won", false);
    // Lost bonus races count as races but not as losses on a numbered level.
    if (!won && !line.value("bonus", false)) ++campaign.losses;
    // Noted only when the expert wins, so several helped tries at one level give a single entry.
    if (line.value("helped", false) && won) campaign.helpedLevels.push_back(line.value("level", 0));
  }

  bool PlayRuns(std::ostream& out) {
    for (size_t c = 0; c < configs_.size(); ++c)
      for (int p = 0; p < static_cast<int>(std::size(PLAYERS)); ++p)
        for (int level = options_.firstLevel; level <= options_.lastLevel; ++level) {
          // A level the campaign never reached has no save to start from. Looking it up with count
          // avoids the entry that the index operator would add.
          if (!skills_.count({c, p, level})) continue;
          for (int run = 0; run < options_.runs; ++run)
            tasks_.push_back({c, p, level, run, BalanceReport::RunSeed(options_.seed, level, run)});
        }
    out << fmt::format("Playing {} measured races\n", tasks_.size());
    // Sized before any worker runs, because the callbacks write by index. An empty string means
    // the race was not played, which the count of missing races and WriteReport both rely on.
    results_.assign(tasks_.size(), std::string());
    // One job per level and player, the longer later levels first so the last jobs are short.
    std::vector<Job> jobs;
    std::map<std::tuple<size_t, int, int>, size_t> jobOf;
    std::vector<std::vector<size_t>> members;
    for (size_t t = 0; t < tasks_.size(); ++t) {
      const Task& task = tasks_[t];
      const auto key = std::make_tuple(task.config, task.player, task.level);
      if (!jobOf.count(key)) {
        // The number of groups before the new one is added is the new group's index: the first key
        // gets 0, the second 1.
        jobOf[key] = members.size();
        members.emplace_back();
      }
      members[jobOf[key]].push_back(t);
    }
    for (const std::vector<size_t>& group : members) {
      // All tasks of a group share configuration, player and level, so the first one can name the
      // job and its saves.
      const Task& head = tasks_[group.front()];
      Job job;
      job.name = fmt::format("races-{}-{}-{:02}", configs_[head.config].label,
                             PlayerName(PLAYERS[head.player]), head.level);
      Json races = Json::array();
      for (const size_t t : group)
        races.push_back(
            {{"player", PlayerName(PLAYERS[tasks_[t].player])},
             {"seed", tasks_[t].seed},
             {"save", (SavesOf(head.config, head.player) / LevelFolderName(head.level)).string()}});
      job.request = {{"kind", "races"},
                     {"config", configs_[head.config].file.string()},
                     {"work", (work_ / job.name).string()},
                     {"races", races}};
      job.onLine = [this, group](const Json& line) {
        // The worker's index counts within the job, and the group turns it into a task index: with
        // a group of 6, 7 and 8, index 1 fills results_[7]. A line without an index gets the
        // group's size and fails the range test.
        const size_t i = line.value("index", group.size());
        if (i < group.size() && line.contains("race")) results_[group[i]] = line["race"].dump();
      };
      job.weight = head.level;
      jobs.push_back(std::move(job));
    }
    // Later levels are longer races.
    std::stable_sort(jobs.begin(), jobs.end(),
                     [](const Job& a, const Job& b) { return a.weight > b.weight; });
    bool ok = RunJobs(jobs);
    const auto missing = std::count(results_.begin(), results_.end(), std::string());
    if (missing > 0) {
      log::Error("{} of {} races were not played", missing, results_.size());
      ok = false;
    }
    return ok;
  }

  bool WriteReport(std::ostream& out) {
    BalanceTable table;
    for (size_t t = 0; t < tasks_.size(); ++t) {
      // Races that were not played are left out rather than counted as lost, so a cell may rest on
      // fewer runs than were asked for.
      if (results_[t].empty()) continue;
      const Task& task = tasks_[t];
      std::optional<BalanceTable::Row> row = BalanceTable::FromRaceLine(
          configs_[task.config].label, PlayerName(PLAYERS[task.player]), task.level, task.run, task.seed,
          skills_[{task.config, task.player, task.level}], results_[t]);
      if (row) table.Add(std::move(*row));
    }
    const fs::path csv = options_.folder / "races.csv";
    std::ostringstream text;
    table.WriteCsv(text);
    // Everything below is built from this table, so without it no summary or plot is written.
    if (!storage::WriteFileAtomic(csv, text.str())) return false;
    // The summary is made from the table as written, so the two always agree.
    std::ifstream written(csv);
    std::string error;
    const std::optional<BalanceTable> read = BalanceTable::ReadCsv(written, error);
    if (!read) {
      log::Error("The table {} cannot be read back: {}", csv.string(), error);
      return false;
    }
    const std::vector<BalanceTable::Cell> cells = read->Summarise();
    BalanceSummary::Header header;
    header.firstLevel = options_.firstLevel;
    header.lastLevel = options_.lastLevel;
    header.runs = options_.runs;
    header.seed = options_.seed;
    header.maxTries = BalanceReport::MAX_TRIES;
    for (const Config& config : configs_)
      header.configs.push_back({config.label, config.file.empty() ? std::string("the built-in configuration")
                                                                  : config.file.string()});
    std::ostringstream summary;
    BalanceSummary::Write(header, cells, campaigns_, summary);
    bool ok = storage::WriteFileAtomic(options_.folder / "summary.md", summary.str());
    // As in Run, each plot is attempted even if a file before it could not be written.
    ok = BalancePlots::WinRate(cells).WritePng(options_.folder / "win_rate.png") && ok;
    ok = BalancePlots::CoinsPerRace(cells).WritePng(options_.folder / "coins_per_race.png") && ok;
    ok = BalancePlots::PlayerSkill(cells).WritePng(options_.folder / "player_skill.png") && ok;
    out << BalanceSummary::Headline(cells, campaigns_);
    out << fmt::format("Wrote {} races to {}\n", read->rows().size(), options_.folder.string());
    return ok;
  }

  // Held by reference, so the options must outlive the Coordinator, as they do in
  // BalanceReport::Run.
  const BalanceReport::Options& options_;
  fs::path work_;
  std::vector<Config> configs_;
  int jobs_ = 1;
  std::vector<BalanceSummary::Campaign> campaigns_;
  // The save's playerSkill at the start of each configuration, player and level.
  std::map<std::tuple<size_t, int, int>, float> skills_;
  std::vector<Task> tasks_;
  std::vector<std::string> results_;
};

}  // namespace

// Neither player nor configuration goes into the seed: run 2 of level 7 has the same seed for each
// of them, so their results are compared over the same set of seeds.
std::uint32_t BalanceReport::RunSeed(std::uint32_t seed, int level, int run) {
  return Mix(Mix(Mix(seed, 0x52554e53u), static_cast<std::uint32_t>(level)), static_cast<std::uint32_t>(run));
}

// Returns the first problem found, or nothing when the options can be used. It only reads, so a
// refused run leaves the disk untouched. A jobs value of 0 passes and means one per processor.
std::optional<std::string> BalanceReport::Check(const Options& options) {
  if (options.folder.empty()) return "the report folder is not named";
  std::error_code code;
  if (fs::exists(options.folder, code) && !fs::is_directory(options.folder, code))
    return fmt::format("the report folder {} is a file", options.folder.string());
  if (options.firstLevel < 1 || options.lastLevel < options.firstLevel || options.lastLevel > MAX_LEVEL)
    return fmt::format("the levels must run from 1 to {}, the first no later than the last", MAX_LEVEL);
  if (options.runs < 1 || options.runs > MAX_RUNS) return fmt::format("the runs must be 1 to {}", MAX_RUNS);
  if (options.jobs < 0 || options.jobs > MAX_JOBS) return fmt::format("the jobs must be 1 to {}", MAX_JOBS);
  if (options.program.empty() || !fs::is_regular_file(options.program, code))
    return "the program that plays the races cannot be found";
  std::string error;
  // Both configurations are parsed here only to report a broken one before any worker starts; the
  // workers are later given the path, not the parsed content.
  if (!options.configFile.empty() && !ReadJsonObject(options.configFile, "the configuration", error))
    return error;
  if (!options.compareFile.empty() &&
      !ReadJsonObject(options.compareFile, "the configuration to compare", error))
    return error;
  return std::nullopt;
}

int BalanceReport::Run(const Options& options, std::ostream& out) {
  if (const std::optional<std::string> problem = Check(options)) {
    log::Error("Balance report: {}", *problem);
    return 1;
  }
  std::error_code code;
  fs::create_directories(options.folder, code);
  if (code) {
    log::Error("Balance report: the folder {} cannot be made: {}", options.folder.string(), code.message());
    return 1;
  }
  return Coordinator(options).Run(out);
}

// The worker's side: the kind in the job file picks the campaign or the measured races. A nonzero
// result marks the job as failed, and an unknown or missing kind counts as a failure too.
int BalanceReport::RunWorker(const fs::path& jobFile, std::ostream& out) {
  std::string error;
  const std::optional<Json> job = ReadJsonObject(jobFile, "the job", error);
  if (!job) {
    log::Error("Balance worker: {}", error);
    return 1;
  }
  log::SetConsoleLevel(log::Level::Error);
  // A field of the wrong type is a broken job, not a reason to stop without a word.
  try {
    const std::string kind = job->value("kind", "");
    if (kind == "campaign") return RunCampaign(*job, out);
    if (kind == "races") return RunRaces(*job, out);
  } catch (const Json::exception& e) {
    log::Error("Balance worker: the job {} is broken: {}", jobFile.string(), e.what());
    return 1;
  }
  log::Error("Balance worker: the job {} is of no known kind", jobFile.string());
  return 1;
}

}  // namespace zeno
