#pragma once
// The parameter tables the game reads, loaded once at start-up by ContentLoader. The scene
// and game managers hand them out through their accessors.
#include "foundation/text/CStringParam.h"
#include "game/CBuildMatBuyNumParam.h"
#include "game/CCalcParam.h"
#include "game/CLvupParam.h"
#include "game/CLvupPassengerPointParam.h"
#include "game/CMissionParam.h"
#include "game/CNaviParam.h"
#include "game/CPaymentParam.h"
#include "game/CRailTaxParam.h"
#include "game/CRankParam.h"

struct GameTables {
    CPaymentParam m_PaymentParam;
    CCalcParam m_CityLvupParam;
    CLvupParam m_LvupParam;
    CLvupPassengerPointParam m_LvupPassengerPointParam;
    CCalcParam m_RankPlayerScoreParam;
    CRankParam m_ATSRankParam;
    CRankParam m_BuildRankParam;
    CRankParam m_CongestionRankParam;
    CRankParam m_DayRankParam;
    CRankParam m_EvolutionRankParam;
    CRankParam m_MissionRankParam;
    CRankParam m_MoneyRankParam;
    CRankParam m_PassengerRankParam;
    CMissionParam m_MissionParam;
    CNaviParam m_NaviParam;
    CRailTaxParam m_RailTaxParam;
    CBuildMatBuyNumParam m_BuildMatBuyNumParam;
    CStringParam m_StringParam;

    // The tables in use. Tests may fill Mutable() with fixtures of their own.
    static const GameTables& Get() { return Mutable(); }
    static GameTables& Mutable();
};
