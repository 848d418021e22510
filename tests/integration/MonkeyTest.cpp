// A monkey plays each map: the real program headless, at the fastest speed, fed a seeded
// stream of random taps, drags, wheel steps and trips to the background. It must not crash or
// trip a sanitizer, must never sit on one screen that a tap cannot change, and every save it
// writes must load again. CI plays a few days a map; scripts/monkey plays the whole year.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "foundation/save/CSaveLoad.h"
#include "game/CGameManager.h"
#include "game/CSystemData.h"
#include "support/GameBoot.h"
#include "support/MenuPath.h"
#include "support/RunGame.h"
#include "support/UiTree.h"

namespace {

namespace fs = std::filesystem;
using testsupport::UiItem;
using eFLAG = CGameManagerDefs::eFLAG;

// A game day at x8 is 96 game seconds over 8, at 30 frames a second.
constexpr int kFramesPerDay = 96 / 8 * 30;
// The screen is looked at once a game day.
constexpr int kSampleFrames = kFramesPerDay;
// One screen and one day for this long is a window the monkey cannot leave: at a tap every
// dozen frames it has had hundreds of tries.
constexpr int kStuckFrames = 20 * kFramesPerDay;

int EnvInt(const char* name, const int fallback) {
    const char* v = std::getenv(name);
    return v != nullptr && *v != '\0' ? std::atoi(v) : fallback;
}

// Random input from frame `from` to frame `to` over a 1080 x 1920 screen, one event at a time.
std::string MonkeyScript(const std::uint32_t seed, const int from, const int to) {
    std::mt19937 rng(seed);
    const auto pick = [&rng](const int lo, const int hi) {
        return lo + static_cast<int>(rng() % static_cast<std::uint32_t>(hi - lo + 1));
    };
    std::ostringstream out;
    int f = from;
    while (f < to) {
        const int kind = pick(0, 99);
        const int x = pick(0, 1079);
        const int y = pick(0, 1919);
        if (kind < 55) {
            out << f << " tap " << x << " " << y << "\n";
            f += 3;
        } else if (kind < 85) {
            out << f << " down " << x << " " << y << "\n";
            int px = x;
            int py = y;
            for (int i = pick(1, 12); i > 0; --i) {
                px = std::clamp(px + pick(-120, 120), 0, 1079);
                py = std::clamp(py + pick(-120, 120), 0, 1919);
                out << ++f << " move " << px << " " << py << "\n";
            }
            out << ++f << " up " << px << " " << py << "\n";
            f += 1;
        } else if (kind < 98) {
            out << f << " wheel " << (pick(0, 1) == 0 ? "-" : "") << pick(1, 6) * 0.5f << "\n";
            f += 1;
        } else {
            // Away and back writes the resume save.
            out << f << " background\n";
            f += pick(2, 30);
            out << f << " foreground\n";
        }
        f += pick(2, 20);
    }
    return out.str();
}

// The listings of the sampled frames, in order; each starts again at the same root item.
std::vector<std::vector<UiItem>> SplitTrees(const std::vector<UiItem>& items) {
    std::vector<std::vector<UiItem>> trees;
    for (const UiItem& item : items) {
        if (trees.empty() || item.path == items.front().path) trees.emplace_back();
        trees.back().push_back(item);
    }
    return trees;
}

// What a tap can change: the tappable items and where they are, and the day shown.
std::string ScreenKey(const std::vector<UiItem>& tree) {
    std::set<std::string> taps;
    std::string day;
    for (const UiItem& i : tree) {
        if (i.taps) taps.insert(i.path);
        if (i.path.ends_with("Gauge_Time/Text_Day")) day = i.text;
    }
    std::string key = "day " + day + ";";
    for (const std::string& t : taps)
        key += t + ";";
    return key;
}

class Monkey : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        // One folder level: the parameterised test's name holds slashes.
        m_Root = fs::path(::testing::TempDir()) /
                 ("kelbrin-" + std::to_string(::getpid()) + "-monkey-map" + std::to_string(GetParam()));
        fs::remove_all(m_Root);
        fs::create_directories(m_Root);
        OpenAllMaps();
    }
    // A player for whom every map is open: the system file every run starts from.
    void OpenAllMaps() {
        ASSERT_EQ(testsupport::BootToMenu(m_Root / "seed"), "");
        CSystemData* system = CGameManager::SystemData();
        ASSERT_NE(system, nullptr);
        for (const eFLAG flag : {eFLAG::MAP_OPENED_2, eFLAG::MAP_OPENED_3})
            system->SetFlag(flag, true);
        const std::int32_t req = CSaveLoad::SaveReq(CSaveLoad::eSAVEDATATYPE::SYSTEM, false);
        ASSERT_EQ(CSaveLoad::GetResult(req), CSaveLoad::eRESULT::SUCCESS);
        testsupport::ShutDownGame();
    }
    void TearDown() override {
        testsupport::ShutDownGame();
        // A failed run's folder is kept: its input.txt replays the run.
        if (!HasFailure() && std::getenv("KELBRIN_MONKEY_KEEP") == nullptr) fs::remove_all(m_Root);
    }

    // One run from a fresh data folder with the seed system file; stdout (the UI listings) and
    // stderr kept apart.
    testsupport::RunResult Play(const std::string& dir, const int frames, const std::string& script,
                                const std::string& extra, std::string* log = nullptr) {
        const fs::path d = m_Root / dir;
        fs::remove_all(d);
        fs::create_directories(d);
        fs::copy(m_Root / "seed" / "data", d / "data", fs::copy_options::recursive);
        std::ofstream(d / "input.txt") << script;
        const std::string cmd = std::string(KELBRIN_BINARY) + " --headless --frames " +
                                std::to_string(frames) + " --seed 11 --data-dir " + d.string() + " --input " +
                                (d / "input.txt").string() + " " + extra + " 2>" + (d / "log.txt").string();
        testsupport::RunResult r = testsupport::RunCommand(cmd);
        if (log != nullptr) {
            std::ifstream in(d / "log.txt");
            log->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        return r;
    }

    // The script that starts a game on map button `map` and sets the fastest speed; play is
    // the frame from which the monkey takes over.
    std::string IntoFastGame(const int map, int& play) {
        const testsupport::PlayFn probe = [&](int frames, const std::string& script,
                                              const std::string& extra) {
            return Play("probe", frames, script, extra);
        };
        testsupport::MenuPath path =
            testsupport::PastTheMissions(probe, testsupport::NewGamePath(probe, map));
        if (path.script.empty()) {
            ADD_FAILURE() << path.error;
            return {};
        }
        const int look = path.lastTap + 60;
        const auto ui = testsupport::ParseUiTree(
            Play("probe", look + 1, path.script, "--ui-tree " + std::to_string(look)).out);
        const UiItem* speed = testsupport::FindByPath(ui, "SpeedButton/Speed");
        if (speed == nullptr) {
            ADD_FAILURE() << "no speed button on map " << map;
            return {};
        }
        // x1 to x4 to x8.
        for (const int f : {look + 1, look + 11})
            path.script += testsupport::TapAt(f, *speed);
        play = look + 30;
        return path.script;
    }

    // Every save the monkey left loads as the menus would load it, in a fresh game.
    void ExpectSavesLoad(const fs::path& runDir) {
        using eTYPE = CSaveLoad::eSAVEDATATYPE;
        const struct {
            eTYPE type;
            const char* file;
        } kinds[] = {{eTYPE::DATA0, "Data0.dat"},
                     {eTYPE::DATA1, "Data1.dat"},
                     {eTYPE::DATA2, "Data2.dat"},
                     {eTYPE::CONTINUE, "Continue.dat"}};
        int loaded = 0;
        for (const auto& kind : kinds) {
            if (!fs::exists(runDir / "data" / "userdata" / kind.file)) continue;
            SCOPED_TRACE(kind.file);
            // A copy, so the check leaves the run's own files as they were.
            const fs::path scratch = m_Root / "load";
            fs::remove_all(scratch);
            fs::create_directories(scratch);
            fs::copy(runDir / "data", scratch / "data", fs::copy_options::recursive);
            ASSERT_EQ(testsupport::BootToMenu(scratch), "") << "System.dat";
            engine::LogCapture log;
            const std::int32_t req = CSaveLoad::LoadReq(kind.type);
            ASSERT_EQ(CSaveLoad::GetResult(req), CSaveLoad::eRESULT::SUCCESS);
            const CSaveLoad::LoadBuffer buffer = CSaveLoad::GetLoadBuffer(req);
            ASSERT_NE(buffer, nullptr);
            CGameManager* game = CGameManager::Instance();
            game->SetLoadData(*buffer);
            game->SetGameStatus(CGameManager::eGAMESTATUS::GAME, CGameManager::eOUTGAMEMENUOPENTYPE::NORMAL);
            EXPECT_TRUE(testsupport::RunToService());
            EXPECT_FALSE(log.Contains("damaged"));
            ++loaded;
        }
        std::cout << "[ monkey   ] saves loaded: " << loaded << "\n";
    }

    fs::path m_Root;
};

TEST_P(Monkey, PlaysAtRandomWithoutCrashOrStallAndItsSavesLoad) {
    const int map = GetParam();
    const int days = EnvInt("KELBRIN_MONKEY_DAYS", 4);
    const auto seed = static_cast<std::uint32_t>(EnvInt("KELBRIN_MONKEY_SEED", 1) * 7919 + map);
    int play = 0;
    std::string script = IntoFastGame(map, play);
    ASSERT_FALSE(script.empty());
    const int end = play + days * kFramesPerDay;
    script += MonkeyScript(seed, play, end - 60);
    // Away at the end too, so a resume save of the last state is checked as well.
    script += std::to_string(end - 30) + " background\n";
    std::string trees;
    for (int f = play; f < end; f += kSampleFrames)
        trees += " --ui-tree " + std::to_string(f);

    std::string log;
    const auto started = std::chrono::steady_clock::now();
    const testsupport::RunResult r = Play("run", end, script, trees, &log);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
    ASSERT_EQ(r.code, 0) << log.substr(log.size() > 6000 ? log.size() - 6000 : 0);
    for (const char* report : {"Sanitizer", "runtime error:"})
        EXPECT_EQ(log.find(report), std::string::npos) << log;

    // The longest stretch on one screen and one day.
    const auto samples = SplitTrees(testsupport::ParseUiTree(r.out));
    ASSERT_FALSE(samples.empty());
    const UiItem* speed = testsupport::FindByPath(samples.front(), "Speed/Text_Speed");
    EXPECT_TRUE(speed != nullptr && speed->text == "×8") << "the monkey starts at the fastest speed";
    std::string shownDays;
    for (const auto& tree : samples) {
        const UiItem* day = testsupport::FindByPath(tree, "Gauge_Time/Text_Day");
        shownDays += " " + (day != nullptr ? day->text : std::string("-"));
    }
    int longest = 0;
    int run = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        run = ScreenKey(samples[i]) == ScreenKey(samples[i - 1]) ? run + kSampleFrames : 0;
        longest = std::max(longest, run);
        EXPECT_LT(run, kStuckFrames) << "stuck from frame "
                                     << play + static_cast<int>(i) * kSampleFrames - run
                                     << " on: " << ScreenKey(samples[i]);
    }
    std::cout << "[ monkey   ] map " << map << ": " << days << " days, " << end << " frames, "
              << samples.size() << " looks, longest on one screen " << longest << " frames, " << took.count()
              << " s (" << end / took.count() << " frames/s)\n[ monkey   ] days shown:" << shownDays << "\n";
    ExpectSavesLoad(m_Root / "run");
}

INSTANTIATE_TEST_SUITE_P(Maps, Monkey, ::testing::Values(0, 1, 2));

}  // namespace
