#pragma once
// Random-map layouts: per 8 x 8 block, five weighted content codes and the hidden-landmark
// schedule of the pieces placed there. One layout per map, named "map{n}_param".
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct CRndMapParamData {
    std::int32_t m_X = 0;
    std::int32_t m_Y = 0;
    std::int32_t m_Type1 = -1;
    std::int32_t m_TypePar1 = 0;
    std::int32_t m_Type2 = -1;
    std::int32_t m_TypePar2 = 0;
    std::int32_t m_Type3 = -1;
    std::int32_t m_TypePar3 = 0;
    std::int32_t m_Type4 = -1;
    std::int32_t m_TypePar4 = 0;
    std::int32_t m_Type5 = -1;
    std::int32_t m_TypePar5 = 0;
    std::int32_t m_HiddenLandmarkType = 0;
    std::int32_t m_HiddenLandmarkArea = 0;
    std::int32_t m_HiddenStartDay = 0;
    std::int32_t m_HiddenPeriodDay = 0;
    std::int32_t m_HiddenIntervalDay = 0;

    // Code and weight of candidate k (0 to 4); -1 for any other k.
    std::int32_t GetType(std::int32_t k) const;
    std::int32_t GetTypePar(std::int32_t k) const;
};

class CRndMapParam {
  public:
    std::string m_Name;
    std::vector<CRndMapParamData> m_Param;

    // "map{n}_param".
    static std::string NameOf(std::int32_t no);
    // The layouts loaded from content, by name; null when none has that name.
    static const CRndMapParam* Find(std::string_view name);
    static std::map<std::string, std::shared_ptr<CRndMapParam>, std::less<>>& Mutable();
    // Loads every "maps/map{n}_param.json" at start-up and checks each map's layout against
    // its settings row (blocks inside the map, one START and one GOAL candidate at least, no
    // terrain piece where the map's setting script builds its towns).
    static void RegisterTables();
    static bool Parse(std::span<const std::uint8_t> bytes, std::string_view file, CRndMapParam& out,
                      std::string& error);
    // The cross check of one layout against a map of blocksW x blocksH blocks.
    static bool Check(const CRndMapParam& layout, std::int32_t blocksW, std::int32_t blocksH,
                      std::string_view file, std::string& error);
};
