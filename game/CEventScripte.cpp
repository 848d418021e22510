// The map-script interpreter: loading the word format and running its commands.
#include "game/CEventScripte.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "foundation/lib/libdef.h"
#include "game/CSceneManager.h"
#include "railway/rail/CRailManager.h"
#include "railway/stations/CStaition.h"
#include "railway/trains/CTrainManager.h"
#include "world/map/CMapObjectManager.h"
#include "world/terrain/CTerrainObject.h"

// These statics are shared by all scripts. The three day values are written by one command and
// read when a later command places a hidden landmark.
std::int32_t CEventScripte::startDay = 0;
std::int32_t CEventScripte::periodDay = 0;
std::int32_t CEventScripte::intervalDay = 0;
// The cell of the latest hidden landmark command, kept so that the discovery command can find the
// piece again.
std::int32_t CEventScripte::terrainX = 0;
std::int32_t CEventScripte::terrainY = 0;

// Loading and starting a script leave the shared values alone, so without this call they carry
// over from one script to the next.
void CEventScripte::ResetShared() {
    startDay = periodDay = intervalDay = 0;
    terrainX = terrainY = 0;
}

// The position in this table is the command number found in the script, so entries can't be
// reordered or removed. Update treats a null entry, such as 0 or 2, as an unknown command and
// stops the script.
const std::array<CEventScripte::UpdateCmd, CEventScripte::CMD_NUM> CEventScripte::ms_UpdateCmd = {
    nullptr,
    &CEventScripte::UpdateIfCmd,
    nullptr,
    &CEventScripte::UpdateWhileCmd,
    &CEventScripte::UpdateEndwhileCmd,
    &CEventScripte::UpdateBreakCmd,
    &CEventScripte::UpdateMsgCmd,
    &CEventScripte::UpdateCommonDialogCmd,
    &CEventScripte::UpdateWaitCmd,
    &CEventScripte::UpdateSetFlagCmd,
    &CEventScripte::UpdateSetValCmd,
    &CEventScripte::UpdateAddValCmd,
    &CEventScripte::UpdateWaitFlagCmd,
    &CEventScripte::UpdateSetFadeCmd,
    &CEventScripte::UpdateSetFadeBackupFlagCmd,
    &CEventScripte::UpdateSetRailCmd,
    &CEventScripte::UpdateSetRailStopCmd,
    &CEventScripte::UpdateSetTrainCmd,
    &CEventScripte::UpdateSetStaitionCmd,
    &CEventScripte::UpdateSetTerrainCmd,
    &CEventScripte::UpdateSetRndLandMarkCmd,
    &CEventScripte::UpdateSetSettingOfsCmd,
    &CEventScripte::UpdateSetDataCmd,
    &CEventScripte::UpdateSetCityDevPointCmd,
    &CEventScripte::UpdateSetHiddenLandMarkParamCmd,
    &CEventScripte::UpdateSetHiddenLandMarkCmd,
    &CEventScripte::UpdateSetRndHiddenLandMarkCmd,
    &CEventScripte::UpdateSetRailStopNotDefaultCmd,
    &CEventScripte::UpdateSetHiddenLandmarkDiscoveryCmd,
};

namespace {

// Builds a little-endian word byte by byte, so neither the host's byte order nor the alignment of
// p matters. The bytes 05 01 00 00 give 261. The caller must make sure that four bytes can be
// read.
std::int32_t ReadWord(const std::uint8_t* p) {
    const std::uint32_t u = static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                            (static_cast<std::uint32_t>(p[2]) << 16) |
                            (static_cast<std::uint32_t>(p[3]) << 24);
    return static_cast<std::int32_t>(u);
}

// Script coordinates wrap rather than overflow: a silly operand lands off the map.
std::int32_t Add(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

}  // namespace

bool CEventScripte::LoadTextAsset(const engine::TextAsset& asset) {
    return LoadBytes(asset.bytes.data(), asset.bytes.size());
}

// The format is a 16-byte header of four words, then the command words, then zero-terminated
// strings up to the end. The strings are found from the command size, not from m_StringOffset. A
// successful load doesn't run anything: m_Pc stays at -1 until Start.
bool CEventScripte::LoadBytes(const std::uint8_t* data, const std::size_t size) {
    Free();
    if (data == nullptr || size < 16) {
        engine::Log::Error("CEventScripte: script shorter than its header");
        return false;
    }
    m_Header.m_Ver = ReadWord(data);
    m_Header.m_CmdNum = ReadWord(data + 4);
    m_Header.m_CmdBuffSize = ReadWord(data + 8);
    m_Header.m_StringOffset = ReadWord(data + 12);
    // Tested while still signed, since a negative size would turn into a huge one when converted
    // to size_t.
    if (m_Header.m_CmdBuffSize < 0) {
        engine::Log::Error("CEventScripte: negative command size");
        m_Header = {};
        return false;
    }
    // The header gives the size in bytes, while the program counter and jump targets count words.
    const std::size_t words = static_cast<std::size_t>(m_Header.m_CmdBuffSize) / 4;
    // Dividing the room that is left, and not multiplying the word count, keeps the test free of
    // overflow. The subtraction can't wrap because size is at least 16 here. A 40-byte script has
    // room for (40 - 16) / 4 = 6 words.
    if (words > (size - 16) / 4) {
        engine::Log::Error("CEventScripte: command words run past the end of the script");
        m_Header = {};
        return false;
    }
    m_CmdBuff.resize(words);
    for (std::size_t i = 0; i < words; ++i)
        m_CmdBuff[i] = ReadWord(data + 16 + 4 * i);
    std::string run;
    for (std::size_t i = 16 + 4 * words; i < size; ++i) {
        if (data[i] == 0) {
            // Two zeros in a row store an empty string, so the strings after it keep their index.
            // The clear is needed because a moved-from string has unspecified contents.
            m_StringList.push_back(std::move(run));
            run.clear();
        } else {
            run.push_back(static_cast<char>(data[i]));
        }
    }
    // Keeps a last string that has no terminator. When the data ends in a zero, run is empty and
    // no extra entry is added.
    if (!run.empty()) m_StringList.push_back(std::move(run));
    return true;
}

// Frees first, so a missing asset also leaves no old script behind that could still be started.
bool CEventScripte::Load(const std::string_view fname) {
    Free();
    const std::shared_ptr<engine::TextAsset> asset = engine::Resources::Load<engine::TextAsset>(fname);
    if (asset == nullptr) return false;
    const bool ok = LoadTextAsset(*asset);
    if (!ok) engine::Log::Error("CEventScripte: refused script " + std::string(fname));
    return ok;
}

void CEventScripte::Free() {
    m_StringList.clear();
    m_CmdBuff.clear();
    // clear alone keeps the capacity; this asks for the memory to be given back.
    m_CmdBuff.shrink_to_fit();
    // -1 means not running, and Update returns at once until Start sets 0.
    m_Pc = -1;
}

// X and Y add this offset to script coordinates. Free and Start don't reset it, so it can be set
// before or after loading; an offset command in the script replaces it.
void CEventScripte::SetSettingOfs(const std::int32_t x, const std::int32_t y) {
    m_SettingOfsX = x;
    m_SettingOfsY = y;
}

// Drops a half-finished wait or message from an earlier run, which would otherwise be taken as the
// state of the first such command in this one.
void CEventScripte::Start() {
    m_Pc = 0;
    m_Wait = 0.0f;
    m_bCmdExecuting = false;
    m_bSkip = false;
}

// Runs commands until one pauses, the script ends or the step limit is hit. A handler returns the
// word index to go on from, -1 to pause until the next Update, or End() to stop. The result is the
// index where the script is paused, or -1 once it is over.
std::int32_t CEventScripte::Update() {
    if (m_Pc == -1) return -1;
    if (m_CmdBuff.empty()) {
        m_Pc = -1;  // nothing to run: the script has ended, not stalled
        return -1;
    }
    // The step count starts afresh with each Update, so it stops a loop that never pauses but not
    // a long script that does.
    for (std::int32_t steps = 0; m_Pc >= 0 && m_Pc < End(); ++steps) {
        if (steps >= STEP_LIMIT) {
            Refuse(m_Pc, "runs for ever");
            m_Pc = -1;
            break;
        }
        const std::int32_t op = m_CmdBuff[static_cast<std::size_t>(m_Pc)];
        // The command number comes straight from the script, so it is checked before it becomes an
        // index.
        const UpdateCmd handler =
            op >= 0 && op < CMD_NUM ? ms_UpdateCmd[static_cast<std::size_t>(op)] : nullptr;
        const std::int32_t next =
            handler != nullptr ? (this->*handler)(m_Pc) : Refuse(m_Pc, "unknown command");
        // A paused script resumes at m_Pc, which is still this command unless the handler moved
        // it, as UpdateMsgCmd does.
        if (next == -1) break;
        if (next < -1) {
            Refuse(m_Pc, "jumps before the first command");
            m_Pc = -1;
            break;
        }
        m_Pc = next;
        if (m_Pc >= End()) m_Pc = -1;
    }
    // A handler can pause after moving m_Pc to the end. A message at word 8 of a 10-word script
    // sets it to 10, and the test here reports the end in the same call.
    if (m_Pc >= 0 && m_Pc < End()) return m_Pc;
    m_Pc = -1;
    return -1;
}

// The flag is up for a single Update, and UpdateWaitCmd is what reads it. Waits are passed over,
// while messages and dialogs still pause the script.
std::int32_t CEventScripte::Skip() {
    m_bSkip = true;
    const std::int32_t pc = Update();
    m_bSkip = false;
    return pc;
}

// Gives 0 outside the script, which lets Refuse log a command at any position.
std::int32_t CEventScripte::GetCmd(const std::int32_t pc) const {
    return pc >= 0 && pc < End() ? m_CmdBuff[static_cast<std::size_t>(pc)] : 0;
}

// Adds in 64 bits so that a large length read from the script can't overflow. It logs the failure
// itself, which is why callers just return End() afterwards.
bool CEventScripte::HasWords(const std::int32_t pc, const std::int32_t words) {
    if (pc >= 0 && words >= 0 && static_cast<std::int64_t>(pc) + words <= End()) return true;
    Refuse(pc, "runs past the end of the script");
    return false;
}

// Returns End() so that a handler can log and stop in one statement: Update takes that as the next
// position and ends the script.
std::int32_t CEventScripte::Refuse(const std::int32_t pc, const std::string_view why) {
    engine::Log::Error("CEventScripte: command " + std::to_string(GetCmd(pc)) + " at " + std::to_string(pc) +
                       " " + std::string(why) + "; script stopped");
    return End();
}

// word counts from the command word itself, which is 0, so the first operand is 1.
std::int32_t CEventScripte::X(const std::int32_t pc, const std::int32_t word) const {
    return Add(GetCmd(pc + word), m_SettingOfsX);
}

std::int32_t CEventScripte::Y(const std::int32_t pc, const std::int32_t word) const {
    return Add(GetCmd(pc + word), m_SettingOfsY);
}

// --- flow --------------------------------------------------------------------------------

std::int32_t CEventScripte::Condition(const std::int32_t pc) {
    if (!HasWords(pc, 3)) return End();
    // Word 1 is where to go when the condition is false, word 2 the length of the whole command,
    // and pairs of item type and value follow from word 3.
    const std::int32_t target = GetCmd(pc + 1);
    const std::int32_t len = GetCmd(pc + 2);
    // The length comes from the script, so it must cover the three fixed words and fit in the
    // script before any pair is read.
    if (len < 3 || !HasWords(pc, len)) return len < 3 ? Refuse(pc, "has a bad length") : End();
    if (target < 0) return Refuse(pc, "jumps before the first command");
    bool r = false;
    if (len >= 5) {
        std::int32_t left = 0;
        eIFCMD prev = eIFCMD::NONE;
        // With a length of 9 there are three pairs. For VALUE 5, BIG, VALUE 3 the first operand
        // sets r because it isn't 0, BIG becomes prev, and the last operand sets r to 5 > 3, so
        // the script goes on at pc + 9.
        const std::int32_t pairs = (len - 3) / 2;
        for (std::int32_t i = 0; i < pairs; ++i) {
            const auto type = static_cast<eIFCMD>(GetCmd(pc + 3 + 2 * i));
            const std::int32_t word = GetCmd(pc + 4 + 2 * i);
            switch (type) {
                case eIFCMD::FLAG:
                case eIFCMD::VAR:
                case eIFCMD::VALUE: {
                    // Flags and variables are not kept by this game: they read as 0.
                    const std::int32_t v = type == eIFCMD::VALUE ? word : 0;
                    switch (prev) {
                        case eIFCMD::NONE:
                            r = r || v != 0;
                            break;
                        case eIFCMD::EQL:
                            r = left == v;
                            break;
                        case eIFCMD::NOTEQL:
                            r = left != v;
                            break;
                        case eIFCMD::BIG:
                            r = left > v;
                            break;
                        case eIFCMD::SML:
                            r = left < v;
                            break;
                        case eIFCMD::EQLBGI:
                            r = left >= v;
                            break;
                        case eIFCMD::EQLSML:
                            r = left <= v;
                            break;
                        default:
                            break;
                    }
                    // This operand becomes the left side of the next comparison.
                    left = v;
                    break;
                }
                case eIFCMD::EQL:
                case eIFCMD::NOTEQL:
                case eIFCMD::BIG:
                case eIFCMD::SML:
                case eIFCMD::EQLBGI:
                case eIFCMD::EQLSML:
                    break;
                case eIFCMD::OR:
                    // Items are taken from left to right without precedence. A true result at OR
                    // enters the body at once, and a false one at AND jumps to the target without
                    // looking at anything behind it.
                    if (r) return Add(pc, len);
                    r = false;
                    break;
                case eIFCMD::AND:
                    if (!r) return target;
                    break;
                default:
                    continue;  // unknown items are skipped and do not become the previous item
            }
            prev = type;
        }
    }
    return r ? Add(pc, len) : target;
}

std::int32_t CEventScripte::UpdateIfCmd(const std::int32_t pc) {
    return Condition(pc);
}

// The test is the same as for an if; the loop comes from the endwhile command, whose target can
// lead back here.
std::int32_t CEventScripte::UpdateWhileCmd(const std::int32_t pc) {
    return Condition(pc);
}

// The target is a word index from the start of the commands, not a distance from pc. It may lie
// behind pc, which makes the loop, and a target at or past the end finishes the script.
std::int32_t CEventScripte::UpdateEndwhileCmd(const std::int32_t pc) {
    if (!HasWords(pc, 2)) return End();
    const std::int32_t target = GetCmd(pc + 1);
    return target < 0 ? Refuse(pc, "jumps before the first command") : target;
}

std::int32_t CEventScripte::UpdateBreakCmd(const std::int32_t pc) {
    return UpdateEndwhileCmd(pc);
}

// Takes two Updates. The first raises m_bCmdExecuting and pauses; the second clears it and moves
// m_Pc on but pauses again, so the next command runs one Update later still.
std::int32_t CEventScripte::UpdateMsgCmd(const std::int32_t pc) {
    if (!HasWords(pc, 2)) return End();
    if (!m_bCmdExecuting) {
        m_bCmdExecuting = true;
        return -1;
    }
    m_bCmdExecuting = false;
    m_Pc = pc + 2;
    return -1;
}

std::int32_t CEventScripte::UpdateCommonDialogCmd(const std::int32_t /*pc*/) {
    return -1;
}

// m_Wait at or below 0 means that the countdown hasn't begun. With an operand of 5 and a delta of
// 1, the first Update stores 5 and the next five count it down; the fifth returns pc + 2, so the
// following command runs in that same Update.
std::int32_t CEventScripte::UpdateWaitCmd(const std::int32_t pc) {
    if (!HasWords(pc, 2)) return End();
    if (m_bSkip) return pc + 2;
    if (m_Wait <= 0.0f) {
        const std::int32_t n = GetCmd(pc + 1);
        // -1 waits without end. Skip still gets past it, because the skip test comes first.
        if (n == -1) return -1;
        // 0 pauses for one Update and resumes behind the command.
        if (n == 0) {
            m_Pc = pc + 2;
            return -1;
        }
        m_Wait = static_cast<float>(n);
        return -1;
    }
    m_Wait -= lib::libdef::GetDeltaTimeCount();
    return m_Wait <= 0.0f ? pc + 2 : -1;
}

// Flags, values and fades have no effect in map scripts and no fixed operand count, so the
// rest of a script that uses them cannot be read safely.
std::int32_t CEventScripte::UpdateSetFlagCmd(const std::int32_t pc) {
    return Refuse(pc, "is not used by map scripts");
}
std::int32_t CEventScripte::UpdateSetValCmd(const std::int32_t pc) {
    return Refuse(pc, "is not used by map scripts");
}
std::int32_t CEventScripte::UpdateAddValCmd(const std::int32_t pc) {
    return Refuse(pc, "is not used by map scripts");
}
std::int32_t CEventScripte::UpdateWaitFlagCmd(const std::int32_t pc) {
    return Refuse(pc, "is not used by map scripts");
}
std::int32_t CEventScripte::UpdateSetFadeCmd(const std::int32_t pc) {
    return Refuse(pc, "is not used by map scripts");
}
std::int32_t CEventScripte::UpdateSetFadeBackupFlagCmd(const std::int32_t pc) {
    return Refuse(pc, "is not used by map scripts");
}

// --- the map -----------------------------------------------------------------------------

std::int32_t CEventScripte::UpdateSetRailCmd(const std::int32_t pc) {
    if (!HasWords(pc, 5)) return End();
    // Without a rail manager nothing is laid, but the command's full length is still stepped over
    // so that the next one is read from the right word. The other map commands do the same with
    // their managers.
    if (CRailManager* rail = CRailManager::Instance())
        rail->SetRail(X(pc, 1), Y(pc, 2), X(pc, 3), Y(pc, 4), 0, false, true, true, false, true);
    return pc + 5;
}

std::int32_t CEventScripte::SetRailStop(const std::int32_t pc, const bool bNotDefault) {
    if (!HasWords(pc, 6)) return End();
    const std::int32_t type = GetCmd(pc + 1);
    // Checked before the cast, so that the rail manager gets a type between 0 and SP.
    if (type < 0 || type > static_cast<std::int32_t>(CRailManager::eRAILSTOPTYPE::SP))
        return Refuse(pc, "has an unknown stop type");
    if (CRailManager* rail = CRailManager::Instance()) {
        CRailManager::CRailStop* stop = rail->SetRailStop(static_cast<CRailManager::eRAILSTOPTYPE>(type),
                                                          X(pc, 2), Y(pc, 3), X(pc, 4), Y(pc, 5), 0);
        // SetRailStop can return null, in which case there is nothing to mark and the script
        // carries on.
        if (stop != nullptr && bNotDefault) stop->m_bNotDefault = true;
    }
    return pc + 6;
}

std::int32_t CEventScripte::UpdateSetRailStopCmd(const std::int32_t pc) {
    return SetRailStop(pc, false);
}

std::int32_t CEventScripte::UpdateSetRailStopNotDefaultCmd(const std::int32_t pc) {
    return SetRailStop(pc, true);
}

std::int32_t CEventScripte::UpdateSetTrainCmd(const std::int32_t pc) {
    if (!HasWords(pc, 9)) return End();
    using eTRAINTYPE = CTrainManager::eTRAINTYPE;
    const std::int32_t kind = GetCmd(pc + 2);
    if (kind < 0 || kind > static_cast<std::int32_t>(eTRAINTYPE::CARGO))
        return Refuse(pc, "has an unknown train kind");
    const auto type = static_cast<eTRAINTYPE>(kind);
    const std::int32_t x = X(pc, 3);
    const std::int32_t y = Y(pc, 4);
    const std::int32_t nx = X(pc, 5);
    const std::int32_t ny = Y(pc, 6);
    // Passenger and special trains take words 7 and 8 as a cell to watch. Other kinds pass -1 and
    // leave the two words unchecked, though they must be present.
    const bool bWatch = type == eTRAINTYPE::PASSENGER || type == eTRAINTYPE::SPECIAL;
    const CSceneManager* scene = CSceneManager::Instance();
    // Cells are checked against the grid before any of them becomes an index.
    const auto onGrid = [scene](std::int32_t cx, std::int32_t cy) {
        return scene != nullptr && scene->IsRange(cx, cy);
    };
    // A missing scene counts as off the map, so scene is known to be non-null when the watch cell
    // is turned into an index below.
    if (!onGrid(x, y) || !onGrid(nx, ny) || (bWatch && !onGrid(X(pc, 7), Y(pc, 8))))
        return Refuse(pc, "puts a train off the map");
    const std::int32_t watch = bWatch ? scene->POINT2ARRAYIDX(X(pc, 7), Y(pc, 8)) : -1;
    const std::int32_t cars = type == eTRAINTYPE::SPECIAL ? 3 : 1;
    if (type == eTRAINTYPE::CARGO)
        if (CMapObjectManager* map = CMapObjectManager::Instance())
            if (CMapObjectManager::CMapObject* cell = map->GetMapObject(x, y)) cell->m_bCargoBase = true;
    // A train that can't be made is logged and the script goes on, unlike a bad operand, which
    // stops it.
    if (CTrainManager* trains = CTrainManager::Instance())
        if (trains->CreateTrain(GetCmd(pc + 1), type, x, y, nx, ny, cars, watch) == nullptr)
            engine::Log::Error("CEventScripte: train " + std::to_string(GetCmd(pc + 1)) + " at " +
                               std::to_string(pc) + " was not made");
    return pc + 9;
}

std::int32_t CEventScripte::UpdateSetStaitionCmd(const std::int32_t pc) {
    if (!HasWords(pc, 7)) return End();
    // Map stations start closed; rails reaching them open them later.
    if (CMapObjectManager* map = CMapObjectManager::Instance())
        map->CreateStaition(static_cast<CStaition::eTYPE>(GetCmd(pc + 1)), false, GetCmd(pc + 2), X(pc, 3),
                            Y(pc, 4), X(pc, 5), Y(pc, 6), false, false, false, false, true);
    return pc + 7;
}

std::int32_t CEventScripte::UpdateSetTerrainCmd(const std::int32_t pc) {
    if (!HasWords(pc, 5)) return End();
    if (CMapObjectManager* map = CMapObjectManager::Instance())
        map->CreateTerrain(CTerrainObject::eTYPE::NORMAL, GetCmd(pc + 1), X(pc, 2), Y(pc, 3),
                           static_cast<float>(GetCmd(pc + 4)), true,
                           CTerrainObject::eHIDDENLANDMARKTYPE::NONE, CTerrainObject::eHIDDENAREA::NONE);
    return pc + 5;
}

std::int32_t CEventScripte::UpdateSetRndLandMarkCmd(const std::int32_t pc) {
    if (!HasWords(pc, 3)) return End();
    if (CMapObjectManager* map = CMapObjectManager::Instance())
        map->CreateRndLandMaker(X(pc, 1), Y(pc, 2), 0, 0, 0, 0, 0);
    return pc + 3;
}

std::int32_t CEventScripte::UpdateSetSettingOfsCmd(const std::int32_t pc) {
    if (!HasWords(pc, 3)) return End();
    // Operands count in steps of 8 cells: 2 and 3 give offsets of 16 and 24. They replace the old
    // offset and don't add to it, and affect the commands that run afterwards. The unsigned
    // product wraps where a signed one would overflow.
    m_SettingOfsX = static_cast<std::int32_t>(8u * static_cast<std::uint32_t>(GetCmd(pc + 1)));
    m_SettingOfsY = static_cast<std::int32_t>(8u * static_cast<std::uint32_t>(GetCmd(pc + 2)));
    return pc + 3;
}

std::int32_t CEventScripte::UpdateSetDataCmd(const std::int32_t pc) {
    if (!HasWords(pc, 4)) return End();
    // Keeps the low 16 bits as a signed number, so 65535 becomes -1.
    const std::int32_t objIdx = static_cast<std::int16_t>(GetCmd(pc + 3));
    if (CMapObjectManager* map = CMapObjectManager::Instance())
        map->SetData(X(pc, 1), Y(pc, 2), objIdx, true, true, false, true, false);
    return pc + 4;
}

std::int32_t CEventScripte::UpdateSetCityDevPointCmd(const std::int32_t pc) {
    if (!HasWords(pc, 3)) return End();
    // The operands have no effect here but must be stepped over to reach the next command.
    return pc + 3;
}

// Has to come before the hidden landmarks it is meant for; the values then hold for later ones
// until they are replaced.
std::int32_t CEventScripte::UpdateSetHiddenLandMarkParamCmd(const std::int32_t pc) {
    if (!HasWords(pc, 4)) return End();
    startDay = GetCmd(pc + 1);
    periodDay = GetCmd(pc + 2);
    intervalDay = GetCmd(pc + 3);
    return pc + 4;
}

namespace {

// Reads the cell from terrainX and terrainY, so the caller must set both first.
void PlaceHidden(const std::int32_t terrainNo, const std::int32_t rot, const std::int32_t hiddenType,
                 const std::int32_t hiddenArea) {
    CMapObjectManager* map = CMapObjectManager::Instance();
    if (map == nullptr) return;
    CTerrainObject* piece = map->CreateTerrain(
        CTerrainObject::eTYPE::NORMAL, terrainNo, CEventScripte::terrainX, CEventScripte::terrainY,
        static_cast<float>(rot), true, static_cast<CTerrainObject::eHIDDENLANDMARKTYPE>(hiddenType),
        static_cast<CTerrainObject::eHIDDENAREA>(hiddenArea));
    if (piece != nullptr)
        piece->SetParamter(CEventScripte::startDay, CEventScripte::periodDay, CEventScripte::intervalDay);
}

}  // namespace

// Stores the cell before placing, both for PlaceHidden and for a discovery command later on.
std::int32_t CEventScripte::UpdateSetHiddenLandMarkCmd(const std::int32_t pc) {
    if (!HasWords(pc, 7)) return End();
    terrainX = X(pc, 2);
    terrainY = Y(pc, 3);
    PlaceHidden(GetCmd(pc + 1), GetCmd(pc + 4), GetCmd(pc + 5), GetCmd(pc + 6));
    return pc + 7;
}

// Words 1 to 3 are the candidate terrain numbers and 4 to 6 their weights; 7 and 8 are the cell, 9
// the rotation, 10 and 11 the hidden type and area.
std::int32_t CEventScripte::UpdateSetRndHiddenLandMarkCmd(const std::int32_t pc) {
    if (!HasWords(pc, 12)) return End();
    // A negative weight counts as 0: it can neither be chosen nor shift the others' odds.
    const auto weight = [this, pc](const std::int32_t i) { return std::max(0, GetCmd(pc + 4 + i)); };
    // Three 32-bit weights can add up to more than 32 bits hold, so the sum is kept in 64 and
    // clamped for RndRange.
    std::int64_t sum = 0;
    for (std::int32_t i = 0; i < 3; ++i)
        sum += weight(i);
    const std::int64_t clamped = std::min<std::int64_t>(sum, std::numeric_limits<std::int32_t>::max());
    const std::int32_t k = CSceneManager::RndRange(0, static_cast<std::int32_t>(clamped));
    std::int64_t total = 0;
    std::int32_t chosen = -1;
    for (std::int32_t i = 0; i < 3; ++i) {
        const std::int32_t w = weight(i);
        if (w == 0) continue;
        total += w;
        // The first running total above k wins. With weights 2, 0 and 3, a k of 1 picks the first
        // candidate; a k of 3 passes the total of 2, skips the zero weight and picks the third at
        // 5.
        if (total > k) {
            chosen = GetCmd(pc + 1 + i);
            break;
        }
    }
    // Nothing is placed when no weight is above 0, or when the chosen number is itself -1. The
    // remembered cell then stays as it was.
    if (chosen == -1) return pc + 12;
    terrainX = X(pc, 7);
    terrainY = Y(pc, 8);
    PlaceHidden(chosen, GetCmd(pc + 9), GetCmd(pc + 10), GetCmd(pc + 11));
    return pc + 12;
}

// Has no cell of its own: it acts on the one stored by the latest hidden landmark command, so it
// must come after it. If no piece is found there, nothing changes.
std::int32_t CEventScripte::UpdateSetHiddenLandmarkDiscoveryCmd(const std::int32_t pc) {
    if (!HasWords(pc, 3)) return End();
    engine::Log::Info("UpdateSetHiddenLandmarkDiscoveryCmd:" + std::to_string(terrainX) + "," +
                      std::to_string(terrainY));
    if (const CMapObjectManager* map = CMapObjectManager::Instance())
        if (CTerrainObject* piece = map->FindTerrainFormPos(terrainX, terrainY))
            piece->SetDiscovery(GetCmd(pc + 1), GetCmd(pc + 2));
    return pc + 3;
}
