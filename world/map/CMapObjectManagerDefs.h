#pragma once

#include <cstdint>

// The map manager's row, type and query numbers, kept apart so that the object
// table can use them without the whole manager. CMapObjectManager takes them
// over with `using eOBJIDX = CMapObjectManagerDefs::eOBJIDX;` (and the others).
struct CMapObjectManagerDefs {
    // Rows of the object table, in table order.
    enum class eOBJIDX : std::int32_t {
        NONE = -1,
        ENV0 = 0,
        START = 1,
        GOAL = 2,
        STAITION = 3,
        HOUSE_0 = 4,
        HOUSE_1 = 5,
        HOUSE_2 = 6,
        FACILITY_0 = 7,
        FACILITY_1 = 8,
        FACILITY_2 = 9,
        APARTMENT_0 = 10,
        APARTMENT_1 = 11,
        APARTMENT_2 = 12,
        FACILITY = 13,
        FIELD = 14,
        WOOD_S = 15,
        WOOD_L = 16,
        BASEBALL = 17,
        PARK = 18,
        SOCCER = 19,
        TENNIS = 20,
        SCHOOL = 21,
        RACE = 22,
        ZOO = 23,
        SUPER = 24,
        TOWER = 25,
        LANDMARK_START = 17,
    };
    static constexpr std::int32_t OBJIDX_NUM = static_cast<std::int32_t>(eOBJIDX::TOWER) + 1;

    enum class eOBJTYPE : std::int32_t {
        NONE = 0,
        ENV = 1,
        HOUSE = 2,
        APARTMENT = 3,
        FACTORY = 4,
        FACILITY = 5,
        FIELD = 6,
        STAITION = 7,
        LANDMARK = 8,
        TREE = 9,
    };

    // The two questions IsObject answers.
    enum class eIsObjectType : std::int32_t { ALL = 0, PURCHASE = 1 };

    // A rail-land count at or above this marks tunnel land.
    static constexpr std::int32_t TUNNEL_LAND_REF = 100;
};
