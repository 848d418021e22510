// The game save: one record routine walks the whole payload for writing and reading.
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "game/CSceneManager.h"
#include "game/CSystemData.h"
#include "railway/rail/CRailManager.h"
#include "railway/rail/CRailPointGrid.h"
#include "railway/trains/CTrainBase.h"
#include "railway/trains/CTrainManager.h"
#include "world/map/CBlockCombine.h"
#include "world/map/CMapObjectManager.h"
#include "world/map/CMapSettingParam.h"

using eTYPE = lib::libdef::CMemoryStream::eTYPE;

std::vector<std::uint8_t> CSceneManager::SaveGameData() {
    CMemoryStream stream;
    // Room for the last save's size and some growth (and the file's checksum), so the payload
    // is built in one buffer without regrowing.
    stream.Reserve(m_SaveSizeHint + m_SaveSizeHint / 8 + 4096);
    SaveReadorWrite(stream, eTYPE::WRITE, false);
    std::vector<std::uint8_t> bytes = stream.TakeBytes();
    m_SaveSizeHint = bytes.size();
    return bytes;
}

bool CSceneManager::LoadData(const std::span<const std::uint8_t> data) {
    CMemoryStream stream(data);
    SaveReadorWrite(stream, eTYPE::READ, false);
    if (stream.IsFailed() || !IsLoadedStateValid()) {
        engine::Log::Error("CSceneManager: the game save is damaged and was not loaded");
        return false;
    }
    if (const CTrainManager* trains = CTrainManager::Instance()) {
        if (CTrainBase* velmo = trains->GetVelmo()) velmo->UpdateVelmoLocus();
    }
    return true;
}

std::optional<CSceneManager::sSaveDataHeader> CSceneManager::ReadHeader(
    const std::span<const std::uint8_t> data) {
    if (data.size() < static_cast<std::size_t>(SAVE_HEADER_SIZE)) return std::nullopt;
    CMemoryStream stream(data);
    sSaveDataHeader h;
    h.ReadorWrite(stream, eTYPE::READ);
    if (stream.IsFailed()) return std::nullopt;
    return h;
}

void CSceneManager::sSaveDataHeader::ReadorWrite(CMemoryStream& stream, const eTYPE type) {
    stream.ReadorWrite(m_KeyCode, type);
    stream.ReadorWrite(m_Ver, type);
    stream.ReadorWrite(m_GameUniqueId, type);
    stream.ReadorWrite(m_MapNo, type);
    stream.ReadorWrite(m_Day, type);
    stream.ReadorWrite(m_DayTime, type);
    stream.ReadorWrite(m_Money, type);
}

void CSceneManager::SaveReadorWrite(CMemoryStream& stream, const eTYPE type, bool /*bRetryPoint*/) {
    sSaveDataHeader header{CSystemData::KEYCODE, m_Ver, m_GameUniqueId, m_MapNo, m_Day, m_DayTime, m_Money};
    header.ReadorWrite(stream, type);
    if (type == eTYPE::READ) {
        // Only the layout this game writes is read: another version's bytes would be taken for
        // the wrong fields. The file itself is left alone.
        if (!stream.IsFailed() && header.m_Ver != VERSION) {
            engine::Log::Error("CSceneManager: the game save has version " + std::to_string(header.m_Ver) +
                               ", not " + std::to_string(VERSION));
            stream.Fail();
            return;
        }
        // The key code is tested by the callers before the bytes reach here; on reading it is dropped.
        m_GameUniqueId = header.m_GameUniqueId;
        m_MapNo = header.m_MapNo;
        m_Day = header.m_Day;
        m_DayTime = header.m_DayTime;
        m_Money = header.m_Money;
    }
    SaveReadorWriteScene(stream, type);
    stream.ReadorWrite(m_ATSNum, type);
    stream.ReadorWrite(m_SeasonDayOfs, type);
    stream.ReadorWrite(m_TitlePrefix, type);
    stream.ReadorWrite(m_TitleInfix, type);
    stream.ReadorWrite(m_TitleSuffix, type);
}

void CSceneManager::SaveReadorWriteScene(CMemoryStream& stream, const eTYPE type) {
    SaveLoad(stream, type);
    if (CMapObjectManager* map = CMapObjectManager::Instance()) map->SaveLoad(stream, type);
    if (CRailManager* rail = CRailManager::Instance()) rail->SaveLoad(stream, type);
    if (CTrainManager* trains = CTrainManager::Instance()) trains->SaveLoad(stream, type);
    // Files carry the mission and navigator blocks twice; the second read leaves the same values.
    if (m_Mission) m_Mission->SaveLoad(stream, type);
    if (m_Navi) m_Navi->SaveLoad(stream, type);
    if (type != eTYPE::READ || stream.IsFailed()) return;

    // Rebuild after the sections: markers of the plan steps the Velmo train has still to run.
    if (CRailManager* rail = CRailManager::Instance()) {
        const CTrainManager* trains = CTrainManager::Instance();
        const CTrainBase* velmo = trains != nullptr ? trains->GetVelmo() : nullptr;
        rail->RestoreVStepRailPointSprite(velmo != nullptr ? velmo->GetVelmoExecIdx() + 1 : 0);
        if (CBlockCombine* combine = rail->BlockCombineRail()) combine->Combain(-1, false);
    }
    if (CRailPointGrid* points = CRailPointGrid::Instance()) points->SetupRailPoint();
    if (tstFLG(FLAG::CLEARGAME)) {
        if (CTrainManager* trains = CTrainManager::Instance()) trains->DisableTrain(0);
    }
    if (CMapObjectManager* map = CMapObjectManager::Instance()) map->UpdateTerrainHiddenObject();
}

void CSceneManager::ReadorWriteFlag(CMemoryStream& stream, std::int32_t& value, const eTYPE type) {
    stream.ReadorWrite(value, type);
}

void CSceneManager::SaveLoad(CMemoryStream& stream, const eTYPE type) {
    // The game's id, map, day, time and money come first, in the header walk.
    stream.ReadorWrite(m_ATSPenaltyTime, type);
    stream.ReadorWrite(m_RndSeed, type);
    ReadorWriteFlag(stream, m_Flag, type);
    stream.ReadorWrite(m_OldDayTime, type);
    stream.ReadorWrite(m_Buff0, type);
    stream.ReadorWrite(m_OldMoney, type);
    stream.ReadorWrite(m_BuildMaterial, type);
    stream.ReadorWrite(m_FreeRailSetNum, type);
    stream.ReadorWrite(m_FreeBuildMaterialBuyNum, type);
    for (auto& v : m_DayCostArray)
        stream.ReadorWrite(v, type);
    for (auto& v : m_PrevDayCostArray)
        stream.ReadorWrite(v, type);
    stream.ReadorWrite(m_Width, type);
    stream.ReadorWrite(m_Height, type);
    stream.ReadorWrite(m_AcrivementPrefixNo, type);
    stream.ReadorWrite(m_AcrivementInfixNo, type);
    stream.ReadorWrite(m_AcrivementSuffixNo, type);
    stream.ReadorWrite(m_bDay365, type);
    stream.ReadorWrite(m_bMoenyMinus, type);
    stream.ReadorWrite(m_HiddenLandmarkX, type);
    stream.ReadorWrite(m_HiddenLandmarkY, type);
    stream.ReadorWrite(m_ATSTrainId, type);
    for (std::int32_t i = 0; i < SAVE_RESERVED_NUM; ++i) {
        std::int32_t reserved = 0;
        stream.ReadorWrite(reserved, type);
    }
    if (m_Mission) m_Mission->SaveLoad(stream, type);
    if (m_Navi) m_Navi->SaveLoad(stream, type);
    if (type != eTYPE::READ || stream.IsFailed() || !IsLoadedStateValid()) return;

    // The managers are emptied and sized for the grid just read before their sections; the map
    // section brings every cell, so the map's cells are not made first.
    if (CMapObjectManager* map = CMapObjectManager::Instance()) map->SetupLoad();
    if (CRailManager* rail = CRailManager::Instance()) rail->Setup(false);
    if (CTrainManager* trains = CTrainManager::Instance()) trains->Setup();
}

bool CSceneManager::IsLoadedStateValid() const {
    const CMapSettingParamData* row = CMapSettingParam::Get().Row(m_MapNo);
    if (row == nullptr) return false;
    // The grid must be the map's own, so every per-cell array the managers size from it is sound.
    if (m_Width != 8 * row->m_BlockW || m_Height != 8 * row->m_BlockH) return false;
    if (m_Day < 0 || m_Day > DAY_MAX) return false;
    if (!std::isfinite(m_DayTime) || m_DayTime < 0 || m_DayTime >= static_cast<float>(ONE_DAY)) return false;
    if (!std::isfinite(m_OldDayTime) || !std::isfinite(m_ATSPenaltyTime)) return false;
    if (m_Money < MONEY_MIN || m_Money > MONEY_MAX) return false;
    if (m_FreeRailSetNum < 0 || m_FreeRailSetNum > FREE_RAILSET_MAX) return false;
    if (m_ATSNum < 0 || m_ATSNum > ATSNUM_MAX) return false;
    return true;
}
