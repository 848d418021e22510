#pragma once
// The fleet on an empty map: a train manager with the game's car templates, the
// tables the run control reads, and helpers to lay track and run frames.
#include <initializer_list>
#include <vector>

#include "RailFixture.h"
#include "engine/core/Object.h"
#include "railway/trains/CTrainBase.h"
#include "content/models/TrainModels.h"
#include "railway/trains/CTrainData.h"
#include "railway/trains/CTrainManager.h"

class TrainFixture : public RailFixture {
  protected:
    using TB = CTrainBase;
    using TT = CTrainManager::eTRAINTYPE;
    using ST = CTrainBase::eSTOPPINGTYPE;
    using MS = lib::libdef::CMemoryStream;

    void SetUp() override {
        RailFixture::SetUp();
        MakeFleet();
    }

    void MakeFleet() {
        using P = CCalcParam::eCITYLVUP;
        auto& city = GameTables::Mutable().m_CityLvupParam.m_Param;
        city.assign(CCalcParam::CITYLVUP_NUM, CCalcParamData{});
        city[static_cast<std::size_t>(P::PASSENGER_1_MAX)].m_Param = 40;
        city[static_cast<std::size_t>(P::PASSENGER_3_MAX)].m_Param = 120;
        city[static_cast<std::size_t>(P::PASSENGER_MAX)].m_Param = 120;
        auto& pay = GameTables::Mutable().m_PaymentParam.m_Param;
        pay.assign(40, CPaymentParamData{});
        pay[static_cast<std::size_t>(CPaymentParam::eTYPE::BUYBUILDMATERIAL)].m_BuildMaterial = 100;
        MakeTrainManager();
    }

    // The train manager with the game's car templates, over the tables as they are.
    void MakeTrainManager() {
        engine::Object* o = engine::Object::Create("TrainManager");
        m_Data = engine::Object::Create(CTrainManager::TRAIN_DATA_NAME, o)->AddComponent<CTrainData>();
        TrainModels::FillTrainData(*m_Data);
        m_Trains = o->AddComponent<CTrainManager>();
        m_Trains->Setup();
        m_Scene->SetGameSpd(1.0f);
    }

    // A straight run of pieces from (x0, y) to (x1, y).
    void LayRow(std::int32_t y, std::int32_t x0, std::int32_t x1) {
        for (std::int32_t x = x0; x < x1; ++x)
            Lay(x, y, x + 1, y);
    }
    // A running train (its start wait over) on the step (x, y) -> (nx, ny).
    TB* Running(TT type, std::int32_t id, std::int32_t num, std::int32_t x, std::int32_t y, std::int32_t nx,
                std::int32_t ny) {
        TB* head = m_Trains->CreateTrain(id, type, x, y, nx, ny, num, -1);
        if (head != nullptr) head->Stop(false);
        return head;
    }
    // Frames of frameUnits each (2 is one frame at 30 fps) at the scene's speed.
    void Run(std::int32_t frames, float frameUnits = 2.0f) {
        for (std::int32_t i = 0; i < frames; ++i)
            m_Trains->UpdateTrain(frameUnits);
    }
    static engine::Vec3 Pos(const TB* car) { return car->GetTransform().Position(); }
    std::vector<std::uint8_t> WriteFleet() {
        MS ms;
        m_Trains->SaveLoad(ms, MS::eTYPE::WRITE);
        return ms.ToBytes();
    }

    CTrainManager* m_Trains = nullptr;
    CTrainData* m_Data = nullptr;
};
