#pragma once
// A marker placed on objects in a layout; it has no behaviour of its own.
#include "engine/core/Component.h"

class LockObjects : public engine::Component {};
