/*
 * Holds the single table set, built on first use, behind both accessors.
 */
#include "game/GameTables.h"

GameTables& GameTables::Mutable() {
    static GameTables tables;
    return tables;
}
