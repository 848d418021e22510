// One section of a game save at a time. The first byte picks the section; the rest takes
// its place in a real save of a new game on the first map, which the game then loads as it
// loads a slot. The other sections stay whole, so the fuzzer spends its time in one reader.
//
// With KELBRIN_SECTION_SEEDS=DIR set, it writes the sections of that save (and of the save
// payload named by KELBRIN_SECTION_SEEDS_FROM, loaded first) into DIR as seeds and exits.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include <unistd.h>

#include "game/CGameManager.h"
#include "game/CMission.h"
#include "game/CNavi.h"
#include "game/CSceneManager.h"
#include "railway/rail/CRailManager.h"
#include "railway/stations/CStaition.h"
#include "railway/trains/CTrainManager.h"
#include "support/GameBoot.h"
#include "world/map/CMapObjectManager.h"

namespace {

using CMemoryStream = lib::libdef::CMemoryStream;
using eTYPE = CMemoryStream::eTYPE;

// In the order they are written.
enum class eSECTION : std::uint8_t {
    HEADER,
    SCENE,
    CELLS,  // the cell records and the road layer
    STATIONS,
    TERRAIN,
    RAIL,  // nodes, stops, special points, switches
    PLAN,  // the route plan's steps
    TRAINS,
    MISSION,
    NAVI,
    TAIL,  // the ATS count, the season and the title
    NUM
};
constexpr auto kSections = static_cast<std::size_t>(eSECTION::NUM);

[[noreturn]] void Fail(const std::string& why) {
    std::fprintf(stderr, "fuzz_section: %s\n", why.c_str());
    std::abort();
}

template <typename Fn>
std::size_t WrittenSize(Fn&& write) {
    CMemoryStream stream;
    write(stream);
    return stream.ToBytes().size();
}

std::int32_t Int32At(const std::vector<std::uint8_t>& bytes, const std::size_t at) {
    std::int32_t v = 0;
    for (std::size_t i = 0; i < 4 && at + i < bytes.size(); ++i)
        v |= static_cast<std::int32_t>(bytes[at + i]) << (8 * i);
    return v;
}

// The running game's save and where each section of it starts; the layout is checked against
// the save itself, so a section added to the format stops the fuzzer instead of fuzzing
// the wrong bytes.
struct sLayout {
    std::vector<std::uint8_t> save;
    std::array<std::size_t, kSections + 1> start{};

    std::span<const std::uint8_t> Section(const std::size_t s) const {
        return std::span(save).subspan(start[s], start[s + 1] - start[s]);
    }
};

sLayout MeasureSave() {
    CSceneManager* scene = CSceneManager::Instance();
    CMapObjectManager* map = CMapObjectManager::Instance();
    CRailManager* rail = CRailManager::Instance();
    CTrainManager* trains = CTrainManager::Instance();
    if (scene == nullptr || map == nullptr || rail == nullptr || trains == nullptr ||
        CSceneManager::Mission() == nullptr || CSceneManager::Navi() == nullptr)
        Fail("no game is running");
    sLayout l;
    l.save = scene->SaveGameData();

    // Stations: their count, then kind, axis and record of each, leaving out the route plan's provisional
    // ones.
    std::int32_t stations = 0;
    const std::size_t stationBytes = 4 + WrittenSize([&](CMemoryStream& s) {
                                         for (CStaition* st : map->GetStaitionList()) {
                                             if (st == nullptr || st->bVStepDumy()) continue;
                                             ++stations;
                                             auto kind = st->m_Type;
                                             auto axis = st->m_SetType;
                                             CStaition::ReadorWriteType(s, kind, eTYPE::WRITE);
                                             CStaition::ReadorWriteSetType(s, axis, eTYPE::WRITE);
                                             st->SaveLoad(s, eTYPE::WRITE);
                                         }
                                     });
    const std::size_t mapBytes = WrittenSize([&](CMemoryStream& s) { map->SaveLoad(s, eTYPE::WRITE); });
    const std::size_t cellBytes = WrittenSize([&](CMemoryStream& s) {
        std::int32_t n = 0;
        s.ReadorWrite(n, eTYPE::WRITE);
        for (std::int32_t i = 0; i < scene->Width() * scene->Height(); ++i) {
            CMapObjectManager::CMapObject cell;
            cell.SaveLoad(s, eTYPE::WRITE);
        }
        for (std::int32_t i = 0; i < (scene->Width() + 2) * (scene->Height() + 2); ++i) {
            bool road = false;
            s.ReadorWrite(road, eTYPE::WRITE);
        }
    });
    const std::size_t railBytes = WrittenSize([&](CMemoryStream& s) { rail->SaveLoad(s, eTYPE::WRITE); });
    const std::size_t planBytes = 4 + WrittenSize([&](CMemoryStream& s) {
                                      for (const auto& step : rail->m_VelmoStepList)
                                          step->SaveLoad(s, eTYPE::WRITE);
                                  });
    const std::size_t sizes[kSections] = {
        static_cast<std::size_t>(CSceneManager::SAVE_HEADER_SIZE),
        WrittenSize([&](CMemoryStream& s) { scene->SaveLoad(s, eTYPE::WRITE); }),
        cellBytes,
        stationBytes,
        mapBytes - cellBytes - stationBytes,
        railBytes - planBytes,
        planBytes,
        WrittenSize([&](CMemoryStream& s) { trains->SaveLoad(s, eTYPE::WRITE); }),
        WrittenSize([&](CMemoryStream& s) { CSceneManager::Mission()->SaveLoad(s, eTYPE::WRITE); }),
        WrittenSize([&](CMemoryStream& s) { CSceneManager::Navi()->SaveLoad(s, eTYPE::WRITE); }),
        0,
    };
    for (std::size_t s = 0; s + 1 < kSections; ++s)
        l.start[s + 1] = l.start[s] + sizes[s];
    l.start[kSections] = l.save.size();
    const auto at = [&l](const eSECTION s) { return l.start[static_cast<std::size_t>(s)]; };
    if (l.start[kSections - 1] > l.save.size()) Fail("the sections are longer than the save");
    if (Int32At(l.save, at(eSECTION::STATIONS)) != stations ||
        Int32At(l.save, at(eSECTION::TERRAIN)) != static_cast<std::int32_t>(map->TerrainList().size()) ||
        Int32At(l.save, at(eSECTION::PLAN)) != rail->GetVelmoStepListNum() ||
        Int32At(l.save, at(eSECTION::CELLS)) != scene->Width() * scene->Height())
        Fail("the save's layout is not the one this target splits");
    return l;
}

std::vector<std::uint8_t> ReadFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) Fail(std::string("cannot read ") + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteSeeds(const sLayout& l, const std::filesystem::path& dir, const std::string& name) {
    std::filesystem::create_directories(dir);
    for (std::size_t s = 0; s < kSections; ++s) {
        std::ofstream out(dir / (name + "-" + std::to_string(s)), std::ios::binary);
        out.put(static_cast<char>(s));
        const auto bytes = l.Section(s);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
}

// A new game on the first map, run to its service screen: a save with every section filled.
sLayout StartGame() {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("kelbrin-fuzz-section-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    if (const std::string error = testsupport::BootToMenu(dir); !error.empty()) Fail(error);
    CGameManager* game = CGameManager::Instance();
    game->SetMapNo(0);
    game->SetRndSeed(1234);
    game->SetLoadDataBuff({});
    game->SetGameStatus(CGameManager::eGAMESTATUS::GAME, CGameManager::eOUTGAMEMENUOPENTYPE::NORMAL);
    if (!testsupport::RunToService()) Fail("the new game never reached its service screen");
    for (int i = 0; i < 90; ++i)
        testsupport::GameFrame();
    sLayout base = MeasureSave();

    if (const char* seeds = std::getenv("KELBRIN_SECTION_SEEDS")) {
        WriteSeeds(base, seeds, "new-game");
        if (const char* from = std::getenv("KELBRIN_SECTION_SEEDS_FROM"); from != nullptr && *from != '\0') {
            if (!CSceneManager::Instance()->LoadData(ReadFile(from)))
                Fail(std::string(from) + " does not load");
            testsupport::GameFrame();
            WriteSeeds(MeasureSave(), seeds, std::filesystem::path(from).filename().string());
        }
        // Straight out: the fuzzer takes an ordinary exit for a fault of the target.
        std::_Exit(0);
    }
    return base;
}

sLayout g_Base;

}  // namespace

// The game starts before the first input, outside the fuzzer's time limit for one input.
extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    g_Base = StartGame();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const sLayout& base = g_Base;
    if (size == 0) return 0;
    const std::size_t s = data[0] % kSections;
    std::vector<std::uint8_t> save(base.save.begin(),
                                   base.save.begin() + static_cast<std::ptrdiff_t>(base.start[s]));
    save.insert(save.end(), data + 1, data + size);
    save.insert(save.end(), base.save.begin() + static_cast<std::ptrdiff_t>(base.start[s + 1]),
                base.save.end());
    CSceneManager* scene = CSceneManager::Instance();
    // A refused save is given up, as the game gives up its set-up; the next input starts from
    // the same whole game, and the frame that follows both runs the game on what was loaded.
    if (!scene->LoadData(save) && !scene->LoadData(base.save)) Fail("the new game's save no longer loads");
    testsupport::GameFrame();
    return 0;
}
