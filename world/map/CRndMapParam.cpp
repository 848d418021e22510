/*
 * Keeps the block layouts of the maps by name and loads them as one set. RegisterTables adds a
 * check to the content loader that empties the store, parses the layout files into it, then goes
 * through the map settings and tests the layout of each map against its size and its setting
 * script. NameOf gives the key that ties a settings row to a layout, and Find looks it up. A fault
 * ends the check at once, leaving the layouts read so far in the store.
 */
#include "world/map/CRndMapParam.h"

#include <cstdio>

#include "engine/core/Content.h"
#include "engine/core/Resources.h"
#include "game/ContentLoader.h"
#include "game/ParamFields.h"
#include "world/map/CMapSettingParam.h"
#include "world/map/SettingScriptBlocks.h"

// k counts from 0 while the fields count from 1, so 0 gives m_Type1 and 4 gives m_Type5. Outside
// that range the result is -1, the same as a slot that places nothing.
std::int32_t CRndMapParamData::GetType(const std::int32_t k) const {
    switch (k) {
        case 0:
            return m_Type1;
        case 1:
            return m_Type2;
        case 2:
            return m_Type3;
        case 3:
            return m_Type4;
        case 4:
            return m_Type5;
        default:
            return -1;
    }
}

// Takes the same k as GetType and gives the weight of that slot. The -1 for a bad k cannot be
// mistaken for a parsed weight, which is at least 0.
std::int32_t CRndMapParamData::GetTypePar(const std::int32_t k) const {
    switch (k) {
        case 0:
            return m_TypePar1;
        case 1:
            return m_TypePar2;
        case 2:
            return m_TypePar3;
        case 3:
            return m_TypePar4;
        case 4:
            return m_TypePar5;
        default:
            return -1;
    }
}

std::string CRndMapParam::NameOf(const std::int32_t no) {
    // The number is not padded: 7 gives "map7_param", which must match the file name without its
    // extension.
    return "map" + std::to_string(no) + "_param";
}

std::map<std::string, std::shared_ptr<CRndMapParam>, std::less<>>& CRndMapParam::Mutable() {
    // The transparent std::less<> lets Find search with a string_view without making a string.
    static std::map<std::string, std::shared_ptr<CRndMapParam>, std::less<>> layouts;
    return layouts;
}

const CRndMapParam* CRndMapParam::Find(std::string_view name) {
    const auto& layouts = Mutable();
    const auto it = layouts.find(name);
    // The store owns the layout; a reload clears the store, so the pointer should not be kept
    // across one.
    return it != layouts.end() ? it->second.get() : nullptr;
}

bool CRndMapParam::Parse(std::span<const std::uint8_t> bytes, std::string_view file, CRndMapParam& out,
                         std::string& error) {
    using namespace ParamFields;
    using R = CRndMapParamData;
    // Codes are content codes (100 to 1100) or terrain numbers; -1 places nothing.
    constexpr long long kCode = 9999;
    constexpr long long kWeight = 1000000;
    // The position range covers the largest map there can be. Check later compares it with the
    // size of the actual map.
    static const std::vector<Field<R>> fields = {
        Int("m_X", &R::m_X, 0, 31),
        Int("m_Y", &R::m_Y, 0, 31),
        Int("m_Type1", &R::m_Type1, -1, kCode),
        Int("m_TypePar1", &R::m_TypePar1, 0, kWeight),
        Int("m_Type2", &R::m_Type2, -1, kCode),
        Int("m_TypePar2", &R::m_TypePar2, 0, kWeight),
        Int("m_Type3", &R::m_Type3, -1, kCode),
        Int("m_TypePar3", &R::m_TypePar3, 0, kWeight),
        Int("m_Type4", &R::m_Type4, -1, kCode),
        Int("m_TypePar4", &R::m_TypePar4, 0, kWeight),
        Int("m_Type5", &R::m_Type5, -1, kCode),
        Int("m_TypePar5", &R::m_TypePar5, 0, kWeight),
        Int("m_HiddenLandmarkType", &R::m_HiddenLandmarkType, 0, 2),
        Int("m_HiddenLandmarkArea", &R::m_HiddenLandmarkArea, 0, 2),
        Int("m_HiddenStartDay", &R::m_HiddenStartDay, 0, 365),
        Int("m_HiddenPeriodDay", &R::m_HiddenPeriodDay, 0, 999),
        Int("m_HiddenIntervalDay", &R::m_HiddenIntervalDay, 0, 365),
    };
    CRndMapParam layout;
    if (!ParseRows(bytes, file, std::span<const Field<R>>(fields), Shape{}, layout.m_Param, error))
        return false;
    // Only the rows are moved, so out keeps its m_Name; RegisterTables sets that from the path.
    out.m_Param = std::move(layout.m_Param);
    return true;
}

bool CRndMapParam::Check(const CRndMapParam& layout, const std::int32_t blocksW, const std::int32_t blocksH,
                         std::string_view file, std::string& error) {
    bool start = false;
    bool goal = false;
    for (std::size_t i = 0; i < layout.m_Param.size(); ++i) {
        const CRndMapParamData& r = layout.m_Param[i];
        // Positions count from 0, so on a map 8 blocks wide 7 is the last column and 8 is refused.
        // Negative values have been turned away by Parse.
        if (r.m_X >= blocksW || r.m_Y >= blocksH) {
            error = ParamFields::Fault(file, static_cast<long long>(i), {}, "m_X",
                                       "block outside the map of " + std::to_string(blocksW) + " x " +
                                           std::to_string(blocksH) + " blocks");
            return false;
        }
        // Only the first slot counts: a 100 or 200 in a later slot does not make a start or goal.
        start = start || r.m_Type1 == 100;
        goal = goal || r.m_Type1 == 200;
    }
    if (!start || !goal) {
        // Row -1 is given because the fault belongs to the layout as a whole. When both blocks are
        // missing, the start is the one reported.
        error = ParamFields::Fault(file, -1, {}, "m_Type1",
                                   start ? "no GOAL (200) block" : "no START (100) block");
        return false;
    }
    return true;
}

void CRndMapParam::RegisterTables() {
    // The layouts are read after the map settings, so each can be checked against its maps.
    ContentLoader::RegisterCheck([](std::string& error) {
        auto& layouts = Mutable();
        // Without this, a repeated load would keep layouts whose files are gone.
        layouts.clear();
        for (const std::string& path : engine::Content::List("maps/")) {
            const std::string_view p(path);
            // Other files under maps/ are passed over.
            if (!p.ends_with("_param.json")) continue;
            const auto bytes = engine::Content::Find(path);
            if (!bytes) continue;
            auto layout = std::make_shared<CRndMapParam>();
            if (!Parse(*bytes, path, *layout, error)) return false;
            const std::size_t slash = p.rfind('/');
            // Cuts off the folder and the five characters of ".json": "maps/map7_param.json" has
            // 20 characters with the slash at 4, so 10 are taken from position 5, giving
            // "map7_param".
            layout->m_Name = std::string(p.substr(slash + 1, p.size() - slash - 1 - 5));
            layouts[layout->m_Name] = layout;
        }
        const CMapSettingParam& maps = CMapSettingParam::Get();
        for (std::int32_t i = 0; i < maps.GetNum(); ++i) {
            // The index is within the table, so Row does not return null here.
            const CMapSettingParamData& row = *maps.Row(i);
            const std::string name = NameOf(row.m_RndMapParamIdx);
            const CRndMapParam* layout = Find(name);
            const std::string file = "maps/" + name + ".json";
            if (layout == nullptr) {
                error = ParamFields::Fault("tables/CMapSettingParam.json", i, {}, "m_RndMapParamIdx",
                                           "no layout " + file);
                return false;
            }
            // Run for each settings row, since maps of different sizes may name the same layout.
            if (!Check(*layout, row.m_BlockW, row.m_BlockH, file, error)) return false;
            // -1 means the map has no setting script.
            if (row.m_SettingScripteIdx < 0) continue;
            char script[32];
            // Pads to at least two digits: 5 gives SETTING_05 and 123 gives SETTING_123. The
            // largest number Parse accepts, 9999, fits the buffer easily.
            std::snprintf(script, sizeof script, "SETTING_%02d", static_cast<int>(row.m_SettingScripteIdx));
            const auto asset = engine::Resources::Load<engine::TextAsset>(script);
            // A script number without an asset does not stop the load.
            if (asset == nullptr) continue;
            if (!SettingScriptBlocks::Check(*layout, SettingScriptBlocks::Read(asset->bytes), file, script,
                                            error))
                return false;
        }
        return true;
    });
}
