#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "world/map/CObjectParam.h"

// Reading and checking the object table (tables/CObjectParam.json).
namespace CObjectParamLoader {

inline constexpr const char* FILE_NAME = "tables/CObjectParam.json";

// Parses and checks the rows: one per eOBJIDX in order, m_Idx equal to the position,
// landmark rows of type LANDMARK, and a row for every (type, level) that growth reaches.
bool Parse(std::span<const std::uint8_t> bytes, std::string_view file, CObjectParam& out, std::string& error);

// Adds the table to the start-up load (into CObjectParam::Mutable()), with a check
// that every template name it gives is registered.
void RegisterTable();

}  // namespace CObjectParamLoader
