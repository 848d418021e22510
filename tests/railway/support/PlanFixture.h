#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "TrainFixture.h"
#include "engine/core/Templates.h"
#include "engine/render/Tilemap.h"
#include "foundation/sprites/CSpriteManager.h"
#include "game/CCalcParam.h"
#include "game/CPaymentParam.h"
#include "game/ContentLoader.h"
#include "railway/rail/CRailPointGrid.h"

// A rail manager ready for planning: the shipped tables with known prices for the
// rows the plan books, the sprite pools, the point overlay and a Velmo train point.
class PlanFixture : public TrainFixture {
  protected:
    using PAY = CPaymentParam::eTYPE;
    using OBJ = CMapObjectManagerDefs::eIsObjectType;
    using RES = RM::eRAILSETRESULT;
    using MODE = RM::eVELMOMODE;

    static constexpr int kSetMat = -2;
    static constexpr int kTunnelSetMat = -5;
    static constexpr int kEraseMat = 1;
    static constexpr int kTunnelEraseMat = 3;

    void SetUp() override {
        std::string error;
        ASSERT_TRUE(ContentLoader::LoadAllTables(error)) << error;
        auto& pay = GameTables::Mutable().m_PaymentParam.m_Param;
        pay.resize(CPaymentParam::ROW_NUM);
        Pay(PAY::VELMO_BUILDMATERIAL_MAX, 0, 5000);
        Pay(PAY::VELMO_MOVE, 10, 0);
        Pay(PAY::RAILSET, 100, kSetMat);
        Pay(PAY::RAILSET_TUNNEL, 300, kTunnelSetMat);
        Pay(PAY::RAILERASE, 50, kEraseMat);
        Pay(PAY::RAILERASE_TUNNEL, 80, kTunnelEraseMat);
        Pay(PAY::STAITIONSET, 1000, 0);
        Pay(PAY::STAITIONERASE, 400, 0);
        Pay(PAY::STAITION_EXTENSION_BIG, 700, 0);
        Pay(PAY::STAITION_EXTENSION_SML, 300, 0);
        SetRailMax(500);
        RailFixture::SetUp();
        MakePlan(16, 16);
    }
    using TrainFixture::Run;

    void Pay(PAY type, int cost, int material) {
        auto& row = GameTables::Mutable().m_PaymentParam.m_Param[static_cast<std::size_t>(type)];
        row.m_Cost = cost;
        row.m_BuildMaterial = material;
    }
    static void SetRailMax(int max) {
        auto& rows = GameTables::Mutable().m_CityLvupParam.m_Param;
        const auto i = static_cast<std::size_t>(CCalcParam::eCITYLVUP::RAILSET_MAX);
        if (rows.size() <= i) rows.resize(i + 1);
        rows[i].m_Param = static_cast<float>(max);
    }

    void MakePlan(std::int32_t w, std::int32_t h) {
        Make(w, h);
        MakeTrainManager();
        m_Sprites = engine::Templates::Instantiate("SpriteManager")->GetComponent<CSpriteManager>();
        m_Points = engine::Object::Create("RailPointGrid")->AddComponent<CRailPointGrid>();
        m_Scene->SetBuildMaterialImm(1000);
        SetVelmo(2, 8);
    }
    // The Velmo train standing at (x, y), facing yaw.
    CTrainBase* SetVelmo(std::int32_t x, std::int32_t y, float yaw = 90.0f) {
        CTrainBase* velmo = m_Trains->GetVelmo();
        if (velmo == nullptr) velmo = m_Trains->CreateTrain(11, TT::VELMO, x, y, x, y, 1, -1);
        velmo->m_X = velmo->m_Nx = x;
        velmo->m_Y = velmo->m_Ny = y;
        velmo->SetYaw(yaw);
        return velmo;
    }
    // A run of one-cell pieces through the points, laid as map set-up lays them.
    void Run(const std::vector<std::pair<int, int>>& points) {
        for (std::size_t i = 1; i < points.size(); ++i)
            Lay(points[i - 1].first, points[i - 1].second, points[i].first, points[i].second);
    }
    // Starts planning at (x, y) on the end of the run that arrives there.
    void StartAt(std::int32_t x, std::int32_t y) {
        SetVelmo(x, y);
        m_Rail->StartVelmoMode();
    }
    bool Line(std::int32_t x, std::int32_t y) {
        return m_Rail->MakeApproximationLine(OBJ::PURCHASE, x, y, true, false, false);
    }
    // A tap's line: laid, then its group closed with a flag.
    bool Tap(std::int32_t x, std::int32_t y) {
        const bool ok = Line(x, y);
        if (ok) m_Rail->SetEndPointFlag();
        return ok;
    }

    using Step = std::tuple<MODE, int, int, int, int>;
    std::vector<Step> Steps() const {
        std::vector<Step> out;
        for (const auto& s : m_Rail->m_VelmoStepList)
            out.emplace_back(s->m_Mode, s->m_X, s->m_Y, s->m_Nx, s->m_Ny);
        return out;
    }
    std::vector<int> Materials() const {
        std::vector<int> out;
        for (const auto& s : m_Rail->m_VelmoStepList)
            out.push_back(s->m_BuildMaterial);
        return out;
    }
    // A terrain piece holding one bridge or tunnel site between two map cells.
    void AddSite(CTerrainObject::eSPPOINTTYPE type, int x1, int y1, int x2, int y2) {
        auto* terrain = engine::Object::Create("Terrain")->AddComponent<CTerrainObject>();
        terrain->m_SpPointList.push_back({type, x1, y1, x2, y2});
        m_Map->m_TerrainList.emplace_back(terrain);
    }

    CSpriteManager* m_Sprites = nullptr;
    CRailPointGrid* m_Points = nullptr;
};
