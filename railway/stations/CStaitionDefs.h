#pragma once
// The station's kind and axis, apart from the class so that the map manager's header can
// name them (CStaition::eTYPE and CStaition::eSETTYPE are these types).
#include <cstdint>

namespace CStaitionDefs {

enum class eTYPE : std::int32_t { NONE = -1, SML = 0, BIG = 1, CARGO = 2, START = 3, GOAL = 4 };
enum class eSETTYPE : std::int32_t { NONE = -1, HORIZONTAL = 0, VERTICAL = 1 };

}  // namespace CStaitionDefs
