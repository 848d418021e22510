#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/lib/CMemoryStream.h"
#include "foundation/lib/Singleton.h"
#include "game/CPaymentParam.h"
#include "railway/stations/CStaition.h"
#include "world/map/CMapObjectManagerDefs.h"
#include "world/terrain/CTerrainObject.h"

class CBlockCombine;
namespace engine {
class LineRenderer;
}

// The rail network on the grid points: pieces, stops, bridge and tunnel spans,
// switch settings and the Velmo train's plan. Pieces are recycled through free
// lists and looked up per 8 x 8 block, so no point query scans the network.
// Laying and queries: CRailManagerGraph.cpp; stops and spans:
// CRailManagerStop.cpp; track following and switches: CRailManagerTrack.cpp;
// the save section: CRailManagerRecord.cpp; route planning: CRailManagerPlan.cpp;
// the A* search: CRailManagerAStar.cpp; the finger line: CRailManagerFinger.cpp;
// the plan's locus, markers and flags: CRailManagerLocus.cpp; calls into other
// managers: CRailManagerLinks.cpp.
class CRailManager : public lib::Singleton<CRailManager> {
  public:
    using CMemoryStream = lib::libdef::CMemoryStream;

    // clang-format off
    enum class eVELMOMODE : std::int32_t {
        NONE = -1, CREATE = 0, ERASE = 1, MOVE = 2, STAITION = 3, STAITION_ERASE = 4,
        STAITION_EXTENSION = 5, TRAIN_EXTENSION = 6
    };
    enum class eRAILSETRESULT : std::int32_t {
        NONE = 0, SUCC = 1, MATERIAL_EMPTY = 2, RAIL_MAX = 3, AREA_OVER = 4, ANGLE_ERROR = 5,
        RAIL_NOT_OVER3 = 6
    };
    enum class eSWITCHTYPE : std::int32_t { NONE = 0, STRAIGHT = 1, CURVE = 2 };
    enum class eRAILSTOPTYPE : std::int32_t { BASE = 0, NORMAL = 1, HALF = 2, SP = 3 };
    enum class eRAILSTOPCATEGORY : std::int32_t { STOP = 0, RAIL = 1 };
    enum class eERASERESULT : std::int32_t { DONTERASE_DONTDESTROY = 0, DONTERASE_DONTCONNECT = 1, ERASE = 2 };
    enum class eASTARTYPE : std::int32_t { CREATE = 0, MOVE = 1 };
    // Declared by the terrain pieces; kept here until they land, same values.
    enum class eSPPOINTTYPE : std::int32_t { NONE = -1, TUNNEL = 0, BRIDGE = 1, OPEN_TUNNEL = 2 };
    // clang-format on

    static constexpr std::int32_t VSTEP_PATH_MAX = 30;
    static constexpr std::int32_t ASTAR_FULLNODE_CHECK = 300;
    static constexpr float LOCUSY_OFS = 0.26f;
    static constexpr std::int32_t LAYER_BASEGROUND = 0x100;
    static constexpr std::int32_t LAYER_STAITION = 0x400;
    static constexpr std::int32_t LAYER_CURVEDCOLLIDER = 0x800;
    static constexpr std::int32_t LAYER_TRAIN = 0x1000;
    static constexpr std::int32_t LAYER_STAITION_LAND = 0x2000;
    static constexpr std::int32_t LAYER_POPUP = 0x4000;
    static constexpr std::int32_t LAYER_TRAINSTOPCOLLIDER = 0x8000;
    static constexpr std::int32_t LAYER_TRAINSTOPCOLLIDER_NO = 15;
    // Train ids 0 to 11 own a switch setting each.
    static constexpr std::int32_t TRAIN_MAX = 12;
    static constexpr std::int32_t RAIL_SHAPE_NUM = 10;
    static constexpr std::int32_t RAIL_COLOR_NUM = 6;

    // One rail piece between two grid points.
    class CRailNode {
      public:
        std::int32_t m_Idx0 = 0;
        std::int32_t m_Idx1 = 0;
        std::int32_t m_RailId = 0;
        std::int32_t m_ColorId = 0;
        std::int32_t m_Tax = 0;
        float m_ScaleX = 0.0f;
        bool m_bDontDestroy = false;
        // Non-owning: the planning backup shares the live pieces' objects.
        engine::Ref<engine::Object> m_RailObject;
        std::array<bool, 3> m_bApproximationLineChecks{};

        std::int32_t X(std::int32_t width) const { return m_Idx0 % width; }
        std::int32_t Y(std::int32_t width) const { return m_Idx0 / width; }
        std::int32_t Nx(std::int32_t width) const { return m_Idx1 % width; }
        std::int32_t Ny(std::int32_t width) const { return m_Idx1 / width; }
        bool isDontDestroy() const { return m_bDontDestroy; }
        void isDontDestroy(bool flag) { m_bDontDestroy = flag; }
        static bool IsCurve(float rot);
        // Copies ends, shape, colour, tax, mirror, mark and the object handle.
        void Copy(const CRailNode& src);
        // Back to the state of a newly made piece.
        void Reset();
        // Chooses shape and mirror from the neighbours; true when the object was (re)made.
        bool CreateGameObject(CRailManager& mgr);
        // Makes the object with the current shape, mirror and colour.
        void _CreateGameObject(CRailManager& mgr);
        void DestroyGameObject(CRailManager& mgr);
        void SaveLoad(CMemoryStream& memStream, CMemoryStream::eTYPE type);
    };

    // A buffer, dead-end, half-rail or special stop at a point.
    class CRailStop {
      public:
        eRAILSTOPTYPE m_Type = eRAILSTOPTYPE::BASE;
        std::int32_t m_Idx = 0;
        std::int32_t m_DirIdx = 0;
        std::int32_t m_ColorId = 0;
        engine::Ref<engine::Object> m_GameObject;
        bool m_bNotDefault = false;

        void CreateGameObject(CRailManager& mgr);
        void DestroyGameObject();
        void SaveLoad(CMemoryStream& memStream, CMemoryStream::eTYPE type);
        static void ReadorWrite(CMemoryStream& memStream, eRAILSTOPTYPE& value, CMemoryStream::eTYPE type);
    };

    // A bridge or tunnel carrying a run between two points of one row or column.
    class CRailSpPoint {
      public:
        eSPPOINTTYPE m_Type = eSPPOINTTYPE::NONE;
        std::int32_t m_Idx0 = 0;
        std::int32_t m_Idx1 = 0;
        engine::Ref<engine::Object> m_GameObject0;

        // Trains pass bridges and opened tunnels only.
        bool IsPassge() const {
            return m_Type == eSPPOINTTYPE::BRIDGE || m_Type == eSPPOINTTYPE::OPEN_TUNNEL;
        }
        void CreateGameObject(CRailManager& mgr);
        void DestroyGameObject();
        void SaveLoad(CMemoryStream& memStream, CMemoryStream::eTYPE type);
        static void ReadorWrite(CMemoryStream& memStream, eSPPOINTTYPE& value, CMemoryStream::eTYPE type);
    };

    // One step of the Velmo train's plan.
    class sVelmoStep {
      public:
        eVELMOMODE m_Mode = eVELMOMODE::NONE;
        CStaition::eTYPE m_StaitionType = CStaition::eTYPE::NONE;
        std::int32_t m_X = 0;
        std::int32_t m_Y = 0;
        std::int32_t m_Nx = 0;
        std::int32_t m_Ny = 0;
        std::int32_t m_ColorId = 0;
        float m_Progress = 0.0f;
        bool m_bSpPointCreate = false;
        bool m_bRailLinePoint = false;
        bool m_bHiddenLandmarkHit = false;
        std::int32_t m_BuildMaterial = 0;
        engine::Ref<engine::SpriteRenderer> m_FlagSpriteRenderer;
        engine::Ref<engine::SpriteRenderer> m_RailPointSpriteRenderer;
        engine::Ref<engine::Object> m_StaitionLandSpriteSet;

        sVelmoStep() = default;
        sVelmoStep(eVELMOMODE mode, std::int32_t x, std::int32_t y, std::int32_t nx, std::int32_t ny,
                   CStaition::eTYPE staitionType, bool bSpPointCreate, float progress,
                   std::int32_t buildMaterial);
        sVelmoStep* Set(eVELMOMODE mode, std::int32_t x, std::int32_t y, std::int32_t nx, std::int32_t ny,
                        std::int32_t colorId, CStaition::eTYPE staitionType, bool bSpPointCreate,
                        float progress, std::int32_t buildMaterial);
        // Forgets the markers; done when the free list hands the record out.
        void Reset();
        bool IsStaitionStep() const;
        // Give the route marker (also clearing m_bRailLinePoint) or the flag back to its pool.
        void BackRailLinePointSprite();
        void BackFlagSprite();
        // Purchase prices of the dummy station's footprint at (Nx, Ny), each building once.
        std::int32_t StaitionBuildPurchasePosList(std::vector<std::int32_t>& list) const;
        // A NORMAL stop at the step's start where the stop rule allows (the Velmo train).
        void SetRailStop() const;
        void SaveLoad(CMemoryStream& memStream, CMemoryStream::eTYPE type);
        static void ReadorWrite(CMemoryStream& memStream, eVELMOMODE& value, CMemoryStream::eTYPE type);
    };

    // One A* node per grid point (filled in by route planning).
    class NodeAStar {
      public:
        std::int32_t m_Fs = INT32_MAX;
        std::int32_t m_Gs = INT32_MAX;
        std::int32_t m_X = 0;
        std::int32_t m_Y = 0;
        std::int32_t m_Idx = 0;
        NodeAStar* m_Prev = nullptr;
    };

    // A switch marker over a switch point.
    struct sPointPopup {
        engine::Ref<engine::Object> m_Object;
        std::int32_t m_X = 0;
        std::int32_t m_Y = 0;
    };

    using NodeList = std::vector<std::unique_ptr<CRailNode>>;
    using StepList = std::vector<std::unique_ptr<sVelmoStep>>;

    CRailManager();
    ~CRailManager() override;

    // --- life cycle (CRailManager.cpp)
    // Sizes the graph for the current map; with bRetry only the counters are reset.
    void Setup(bool bRetry);
    // Drops the whole network, its objects, markers and plan.
    void Clear();
    // Marks the map's initial rails never-erase and restarts the rail distance.
    void SetupDontDestroyNode();
    void EnableStencilShader(bool bActive);
    void SetupRailBlockCombine();
    void InitSwitchPoint();
    void ClearBlockRailNodeCaches();
    void ClearRailNode();
    void ClearRailStop();
    void ClearSpRailPoint();
    void ClearPointPopupObject();
    void ClearAStarNode();
    void ClearVelmoStepList();
    void ClearSwitchPoint();
    void ClearSwitchPoint(std::int32_t x, std::int32_t y);
    // dst becomes a copy of src sharing its scene objects; dst's own pieces are dropped.
    void CopyRailNodeList(NodeList& dst, const NodeList& src);
    static void CopyRailNumCashs(std::vector<std::int32_t>& dst, const std::vector<std::int32_t>& src);

    // Free lists.
    std::unique_ptr<CRailNode> EmptyRailNodePool();
    void BackRailNodePool(std::unique_ptr<CRailNode> node);
    std::unique_ptr<sVelmoStep> EmptyVelmoStepPool();
    void BackVelmoStepPool(std::unique_ptr<sVelmoStep> step);
    std::int32_t GetRailNodePoolSize() const { return static_cast<std::int32_t>(m_RailNodePool.size()); }
    std::int32_t GetVelmoStepPoolSize() const { return static_cast<std::int32_t>(m_VelmoStepPool.size()); }

    // --- laying and erasing (CRailManagerGraph.cpp)
    // Lays a piece and re-shapes its neighbours; null (nothing changed) for an
    // end outside the grid or equal ends.
    CRailNode* SetRail(std::int32_t x, std::int32_t y, std::int32_t nx, std::int32_t ny, std::int32_t color,
                       bool bCost, bool bObj, bool bRailLandRef, bool bUpdatePointGrid,
                       bool bUpdateRailConnect);
    CRailNode* _SetRail(std::int32_t x, std::int32_t y, std::int32_t nx, std::int32_t ny, std::int32_t color,
                        bool bCost, bool bObj, bool bRailLandRef, bool bUpdatePointGrid, bool bNotCombine);
    // Removes the piece joining the points; its first end, or -1 when there was none.
    std::int32_t EraseRail(std::int32_t x, std::int32_t y, std::int32_t nx, std::int32_t ny, bool bCost,
                           bool bSwitchObj, bool bUpdatePointGrid, bool bObjectDestroy,
                           bool bUpdateRailConnect);
    std::int32_t _EraseRail(std::int32_t x, std::int32_t y, std::int32_t nx, std::int32_t ny, bool bCost,
                            bool bSwitchObj, bool bUpdatePointGrid, bool bObjectDestroy);
    void UpdateRailConnect(std::int32_t x, std::int32_t y, std::int32_t nx, std::int32_t ny,
                           const CRailNode* dontNode);
    void _UpdateRailConnect(std::int32_t x, std::int32_t y, const CRailNode* dontNode);
    void AddRailNode(std::unique_ptr<CRailNode> node);
    std::unique_ptr<CRailNode> RemoveRailNode(CRailNode* node);
    void AddMapObjectRailLandRef(std::int32_t x, std::int32_t y, std::int32_t nx, std::int32_t ny,
                                 std::int32_t add, bool bUpdatePointGrid);
    void CreateRailSwitch(std::int32_t x, std::int32_t y, std::int32_t nx, std::int32_t ny, bool bScore);

    // --- queries (CRailManagerGraph.cpp)
    CRailNode* GetRailNode(std::int32_t x, std::int32_t y, std::int32_t nx, std::int32_t ny) const;
    CRailNode* GetRailNode(std::int32_t x, std::int32_t y) const;
    std::int32_t GetRailNum(std::int32_t x, std::int32_t y) const;
    std::int32_t _GetRailNum(std::int32_t idx) const;
    // The piece that continues at (x, y) a run arriving from oldIdx; a turn first.
    CRailNode* GetRailConnectNode(std::int32_t x, std::int32_t y, std::int32_t oldIdx,
                                  const CRailNode* dontNode) const;
    bool _IsRailSet(std::int32_t x, std::int32_t y, std::int32_t nx, std::int32_t ny, bool bRet) const;
    // False when the new direction makes a right angle with a piece at (x, y).
    bool IsAngle(std::int32_t x, std::int32_t y, std::int32_t nx, std::int32_t ny) const;
    float RailDistance() const { return m_RailDistance; }
    const std::shared_ptr<engine::Material>& RailMaterial() const { return m_RailMaterial; }
    // The per-block combiner of the pieces (read by the game save's rebuild).
    CBlockCombine* BlockCombineRail() const { return m_BlockCombineRail.Get(); }
    std::int32_t RailColorPaletteNo() const { return m_RailColorPaletteNo; }
    std::int32_t TmpUseBuilMaterial() const { return m_TmpUseBuilMaterial; }
    std::int32_t TmpFreeRailSetNum() const { return m_TmpFreeRailSetNum; }
    std::int32_t SwitchPointNum() const { return m_CachSwitchPointNum; }
    void ClearTmpUsedBuildMaterial();
    void AddTmpUsedBuildMaterial(std::int32_t add) { m_TmpUseBuilMaterial += add; }
    void AddTmpFreeRailSet(std::int32_t add) { m_TmpFreeRailSetNum += add; }
    const std::string& GetRailPrefabe(std::int32_t idx, std::int32_t colorId) const;
    const std::string& GetRailStopPrefabe(std::int32_t idx) const;
    const std::string& GetSpRailPerfabs(std::int32_t idx) const;

    // --- stops and spans (CRailManagerStop.cpp)
    CRailStop* SetRailStop(eRAILSTOPTYPE type, std::int32_t x, std::int32_t y, std::int32_t nx,
                           std::int32_t ny, std::int32_t colorId);
    void EraseRailStop(std::int32_t x, std::int32_t y, eRAILSTOPCATEGORY category);
    CRailStop* FindRailStop(std::int32_t x, std::int32_t y, eRAILSTOPCATEGORY category) const;
    CRailStop* FindRailStopFromIdx(std::int32_t idx, eRAILSTOPCATEGORY category) const;
    CRailStop* FindRailStop(std::int32_t idx, eRAILSTOPTYPE type) const;
    // May a NORMAL stop stand at the point: dead ends and switchbacks.
    bool IsCreateRailStop(std::int32_t x, std::int32_t y) const;
    void SetRailStopNormal(std::int32_t x, std::int32_t y);
    void UpdateHalfRail(std::int32_t x, std::int32_t y);
    bool _UpdateHalfRail(std::int32_t x, std::int32_t y);
    void SetupDefaultRailStopList();
    void RestoreDefaultRailStop();
    CRailSpPoint* SetSpRailPoint(eSPPOINTTYPE type, std::int32_t x, std::int32_t y, std::int32_t nx,
                                 std::int32_t ny);
    CRailSpPoint* FindSpRailPoint(std::int32_t x, std::int32_t y, std::int32_t nx, std::int32_t ny) const;
    CRailSpPoint* FindSpRailPoint(std::int32_t x, std::int32_t y) const;
    CRailSpPoint* FindSpRailPointEnd(std::int32_t x, std::int32_t y) const;
    void EraseSpRailPoint(std::int32_t x, std::int32_t y, std::int32_t nx, std::int32_t ny);

    // --- route planning (CRailManagerPlan.cpp)
    // The planning tool the HUD chose.
    void SetVelmoMode(eVELMOMODE mode) { m_VelmoMode = mode; }
    eVELMOMODE VelmoMode() const { return m_VelmoMode; }
    // Enters planning: backs up the network and the map, stops the Velmo train, shows the overlay.
    void StartVelmoMode();
    // Leaves planning: the real network and map cells come back; the plan stays for the train.
    void EndVelmoMode();
    // Leaves planning and drops the plan.
    void CancelVelmoMode();
    void BackupRailNodeList();
    void RestoreRailNodeList();
    // Where the plan ends now; the HUD's rail buttons follow whether there is a plan.
    void SetEditPos(std::int32_t x, std::int32_t y);
    std::int32_t EditPosX() const { return m_EditPosX; }
    std::int32_t EditPosY() const { return m_EditPosY; }
    // Appends a step and has the HUD recompute its pending costs.
    void AddTrainStepListImm(std::unique_ptr<sVelmoStep> step);
    void AddVelmoStepList(std::unique_ptr<sVelmoStep> step, bool bUpdatelocus);
    void AddTopTrainStepList(std::int32_t index, std::unique_ptr<sVelmoStep> step, bool bUpdatelocus);
    // One planned CREATE step, laid in the live network without object or cost.
    void SetRailVStep(std::int32_t x, std::int32_t y, std::int32_t nx, std::int32_t ny, bool bSpPoint,
                      bool bUpdateLocus, std::int32_t addBuildMaterial, bool bUpdatePointGrid);
    // Takes a step out of the plan and undoes what it did to the live network and map.
    bool RemoveVStep(std::int32_t idx, bool bUpdateLocus, bool bUpdatePointGrid);
    // Removes the last group of steps (back to the previous flagged or station step).
    bool UndoVelmoStep(bool bUpdateLocus);
    // Removes the provisional line a drag laid on the previous frame.
    void DragLineRemove();
    std::int32_t GetVelmoStepListStaitionNum() const;
    std::int32_t GetVelmoStepListNum() const { return static_cast<std::int32_t>(m_VelmoStepList.size()); }
    bool IsVelmoStepMode(eVELMOMODE mode) const;
    eVELMOMODE GetLastVStepMode() const;
    sVelmoStep* GetLastMoveVStep(std::int32_t idx) const;
    bool IsVStepMove(std::int32_t idx) const;
    // Some rail step joins the two points in either order (only step checkIdx unless it is -1).
    bool IsVelmoStep(std::int32_t x, std::int32_t y, std::int32_t nx, std::int32_t ny,
                     std::int32_t checkIdx) const;
    bool IsVelmoStepStaitionBuildFromRail(std::int32_t rx, std::int32_t ry) const;
    eERASERESULT IsErase(std::int32_t tmpX, std::int32_t tmpY, std::int32_t tmpNx, std::int32_t tmpNy) const;
    // The plan's pending costs for the HUD; returns their sum.
    std::int32_t CalcVStepCost(std::int32_t& move, std::int32_t& other, std::int32_t& rail,
                               std::int32_t& staition) const;
    // Price of the building at (x, y) unless its base cell is already in list (then 0).
    std::int32_t checkPurchasePos(std::vector<std::int32_t>& list, std::int32_t x, std::int32_t y) const;
    CTerrainObject::eHIDDENCHECKRESULT CheckHiddenRandmarkVStep(std::int32_t start) const;
    // Marks the first step whose end discovers a hidden landmark.
    void WriteLandmarkVStep();
    bool IsPlanning() const { return m_bPlanning; }

    // --- the A* search over the pieces (CRailManagerAStar.cpp)
    // Searches from point index start to goal along the live pieces; the path lands in m_APaths.
    bool CalcAStar(eASTARTYPE type, std::int32_t start, std::int32_t goal, bool bArg0 = false,
                   bool bArg1 = false);
    void ResetAStar();
    std::int32_t hs(const NodeAStar* node) const;
    // Pieces ending at point index idx (0 outside the grid).
    std::int32_t _GetRailNumCached(std::int32_t idx) const;
    void CalcAStar_MOVE(NodeAStar* node);
    bool SetNextAStarNode(NodeAStar* u, NodeAStar* v, bool bSpPointCreate, bool bFull);
    std::int32_t GetPathNum() const;
    void InitAStarNode();
    // The last path may not run the wrong way through a buffer or special stop.
    bool CheckAStarRailStop(std::int32_t tmpX, std::int32_t tmpY, std::int32_t tmpNx, std::int32_t tmpNy);
    bool MakeEraseAStarVelmoStep(std::int32_t tmpX, std::int32_t tmpY, std::int32_t tmpNx, std::int32_t tmpNy,
                                 bool bDrag);
    bool MakeMoveAStarVelmoStep(std::int32_t tmpX, std::int32_t tmpY, std::int32_t tmpNx, std::int32_t tmpNy);

    // --- the finger line (CRailManagerFinger.cpp)
    // The whole line from the edit position to (endx, endy) as plan steps, or nothing.
    bool MakeApproximationLine(CMapObjectManagerDefs::eIsObjectType isObjType, std::int32_t endx,
                               std::int32_t endy, bool bUpdateEditPos, bool bBuildMaterialCheck,
                               bool bHiddenNavi);
    bool MakeApproximationLineInner(CMapObjectManagerDefs::eIsObjectType isObjType, std::int32_t endx,
                                    std::int32_t endy, bool bUpdateEditPos);
    bool _MakeApproximationLine(CMapObjectManagerDefs::eIsObjectType isObjType, std::int32_t startX,
                                std::int32_t startY, std::int32_t endX, std::int32_t endY,
                                std::int32_t& count, bool bBuildMatCheck, bool bStartCheck, bool bEndCheck);
    // The laying rules for one planned piece.
    eRAILSETRESULT IsRailSet(std::int32_t x, std::int32_t y, std::int32_t nx, std::int32_t ny,
                             bool bNormalize, CMapObjectManagerDefs::eIsObjectType isObjType) const;
    // Laying the piece must make a bridge or open a tunnel.
    bool IsSpRailPointCreate(std::int32_t x, std::int32_t y, std::int32_t nx, std::int32_t ny) const;
    // The navigator hint of the last refusal (bLimit: the marker pools are full).
    void CheckRailSetNavi(bool bLimit) const;
    eRAILSETRESULT RailSetErrorResult() const { return m_RailSetErrorResult; }

    // --- the plan display (CRailManagerLocus.cpp)
    void UpdateVelmoLocus(std::int32_t startIdx, bool bNotDepth);
    void UpdateVelmoLocusNowRate(std::int32_t startIdx, float rate);
    void ClearVelmoLocus();
    engine::LineRenderer* NewLocus(eVELMOMODE mode, bool bNotDepth);
    void SetupLocus(engine::LineRenderer* lineRenderer, eVELMOMODE mode, bool bNotDepth) const;
    void UpdateVStepSetRailPointSprite();
    // Ends a step group: END flag on the last rail step, the previous group's flag turns POINT.
    void SetEndPointFlag();
    // After a save is read: route markers again for the marked steps from fromIdx on.
    void RestoreVStepRailPointSprite(std::int32_t fromIdx);

    // --- touch input (CRailManagerTouch.cpp)
    enum class eCLICKTYPE : std::int32_t { TRIGGER = 0, ENDT = 1, NORMAL = 2 };
    // The station cap of the station tool, whatever the table says.
    static constexpr std::int32_t STAITION_NUM_LIMIT = 128;
    // Canvas units from the centre beyond which a planning drag scrolls the view.
    static constexpr float DRAG_SCROLL_X = 420.0f;
    static constexpr float DRAG_SCROLL_Y = 640.0f;
    // The touch began (TRIGGER), ended (ENDT) or is held (NORMAL) this frame, off the UI.
    static bool IsClick(eCLICKTYPE type);
    static bool IsPointerOverUIObject(engine::Vec2 screenPosition);
    // A ray from the main camera through the touch against layerMask.
    static bool TouchRaycast(engine::Vec3& hitPoint, engine::Object*& hitObject, std::int32_t layerMask,
                             float distance);
    // The touch stops being a tap or drag of the editor (the camera took it over).
    void ResetClick();
    bool isDrag() const { return m_bDrag; }
    std::int32_t ClickX() const { return m_ClickX; }
    std::int32_t ClickY() const { return m_ClickY; }
    void SetClickPos(std::int32_t x, std::int32_t y);
    void SetNgMark(engine::Vec3 pos, bool active);
    // The per-frame touch routing: planning tools in VELMO, service taps in SERVICE.
    void UpdateTouch();

    // --- the save section (CRailManagerRecord.cpp)
    // One routine writes and reads the rail section. A read that meets a cut or
    // out-of-range record fails the stream and leaves an empty network.
    // A refused section fails the stream and leaves the network as Setup made
    // it (empty); false then.
    bool SaveLoad(CMemoryStream& memStream, CMemoryStream::eTYPE type);

    // --- track following and switches (CRailManagerTrack.cpp)
    static float GetRailRotate(std::int32_t x, std::int32_t y, std::int32_t nx, std::int32_t ny, bool bRev);
    float GetProgressMax(std::int32_t x, std::int32_t y, std::int32_t nx, std::int32_t ny) const;
    // Moves (x, y) to the point a car reaches next; false when it turns back.
    bool SetNextPos(const CRailNode* node, std::int32_t oldIdx, std::int32_t& x, std::int32_t& y, bool& bRev,
                    std::int32_t trainId) const;
    bool IsPassage(std::int32_t x, std::int32_t y, std::int32_t nx, std::int32_t ny, std::int32_t idx,
                   eSWITCHTYPE switchType) const;
    static bool IsSwitchType(eSWITCHTYPE target, eSWITCHTYPE switchType);
    bool IsSwitchPoint(std::int32_t x, std::int32_t y, std::int32_t trainId, bool bIndiv) const;
    void SetSwitchPoint(std::int32_t x, std::int32_t y, std::int32_t trainId, bool bSwitch);
    bool IsSwitchPointCollect(std::int32_t x, std::int32_t y, std::int32_t no) const;
    void SetSwitchPointCollect(std::int32_t x, std::int32_t y, std::int32_t no, bool flag);
    bool IsEnableSwitchPoint(std::int32_t idx) const;
    // A buffer stop at (tmpX, tmpY) blocks the step when the travel runs through it.
    bool IsRailStop(std::int32_t tmpX, std::int32_t tmpY, std::int32_t tmpNx, std::int32_t tmpNy,
                    bool bVelmoVector, engine::Vec2 v0) const;
    void CreatePointPopupObject(std::int32_t x, std::int32_t y, std::int32_t num, float rot, float radius,
                                bool bScore);
    void DeletePointPopupObject(std::int32_t x, std::int32_t y);
    void UpdatePointPopupDisplay(bool bForceOff);
    void CalcSwitchPointNum();

    // Changes whenever something a car's route follows may have changed: pieces, rail stops,
    // spans and switch settings. A walk along the track made under one value holds while the
    // value stays; values are never reused, not even by a later manager.
    std::uint64_t NetworkVersion() const { return m_NetworkVersion; }
    void NetworkChanged();

    // Grid helpers over the size taken at Setup.
    std::int32_t Width() const { return m_Width; }
    std::int32_t Height() const { return m_Height; }
    bool IsRange(std::int32_t x, std::int32_t y) const {
        return x >= 0 && x < m_Width && y >= 0 && y < m_Height;
    }
    std::int32_t POINT2ARRAYIDX(std::int32_t x, std::int32_t y) const { return x + y * m_Width; }
    std::int32_t POINT2BLOCKIDX(std::int32_t x, std::int32_t y) const {
        return (y / 8) * (m_Width / 8) + x / 8;
    }
    void ARRAYIDX2POINT(std::int32_t idx, std::int32_t& x, std::int32_t& y) const {
        x = idx % m_Width;
        y = idx / m_Width;
    }
    // The cell centre of a point in world space.
    static engine::Vec3 PointToWorld(std::int32_t x, std::int32_t y) {
        return {static_cast<float>(x) + 0.5f, 0.0f, -static_cast<float>(y) - 0.5f};
    }

    // The fields other parts of the game read directly.
    NodeList m_RailNodeList;
    std::vector<std::unique_ptr<CRailStop>> m_RailStopList;
    std::vector<std::unique_ptr<CRailStop>> m_DefaultRailStop;
    std::vector<std::unique_ptr<CRailSpPoint>> m_RailSpPointList;
    eVELMOMODE m_VelmoMode = eVELMOMODE::NONE;
    NodeList m_BackRailNodeList;
    StepList m_VelmoStepList;
    std::vector<engine::Ref<engine::Object>> m_LineRendererList;
    std::vector<sPointPopup> m_PopintPopupList;
    engine::Ref<engine::Object> m_EditNgMark;
    std::shared_ptr<engine::Material> m_RailMaterial;
    engine::Ref<CBlockCombine> m_BlockCombineRail;  // combines the pieces per 8 x 8 block
    std::array<std::vector<std::string>, RAIL_COLOR_NUM> m_RailPrefabArrays;
    std::vector<std::string> m_RailStopPerfabs;
    std::vector<std::string> m_SpRailPerfabs;
    // The shader the rails are drawn with while the player plans.
    std::shared_ptr<const engine::Shader> m_RailShader;
    std::string m_PointPopupPrefab;
    NodeList m_RailNodePool;
    StepList m_VelmoStepPool;
    std::vector<std::vector<CRailNode*>> m_BlockRailNodeCaches;
    std::vector<std::int32_t> m_RailNumCachs;
    std::vector<std::int32_t> m_BackRailNumCachs;
    std::int32_t m_TmpUseBuilMaterial = 0;
    std::int32_t m_TmpFreeRailSetNum = 0;
    float m_RailDistance = 0.0f;
    float m_BackRailDistance = 0.0f;
    std::int32_t m_RailColorPaletteNo = 0;
    std::int32_t m_CachSwitchPointNum = 0;
    std::vector<std::unique_ptr<NodeAStar>> m_ANodeList;
    // The open list is a heap ordered by estimate and then by the order nodes joined it, so
    // it picks the node a front-to-back scan of a plain list would pick.
    struct sAOpen {
        std::int32_t m_Fs = 0;
        std::int32_t m_Seq = 0;
        NodeAStar* m_Node = nullptr;
    };
    std::vector<sAOpen> m_AOpenList;
    std::vector<NodeAStar*> m_ACloseList;
    // Per node: 0 untouched, 1 open, 2 closed; and the order it last joined the open list.
    std::vector<std::uint8_t> m_AState;
    std::vector<std::int32_t> m_ASeq;
    std::vector<NodeAStar*> m_ATouched;
    std::int32_t m_ANextSeq = 0;
    std::int32_t m_APathNum = 0;
    NodeAStar* m_Start = nullptr;
    NodeAStar* m_Goal = nullptr;
    std::vector<NodeAStar*> m_APaths;
    // Locus materials by kind (CREATE, MOVE, ERASE), drawn with and without the depth test.
    std::array<std::shared_ptr<engine::Material>, 3> m_EditRailMaterials;
    std::array<std::shared_ptr<engine::Material>, 3> m_EditRailMaterials_NotDepth;
    engine::Ref<engine::SpriteRenderer> m_StartRailLinePointSprite;
    bool m_bPlanning = false;
    std::int32_t m_EditPosX = 0;
    std::int32_t m_EditPosY = 0;
    std::int32_t m_ClickX = 0;
    std::int32_t m_ClickY = 0;
    bool m_bDrag = false;
    bool m_bClick = false;
    std::int32_t m_OldDragX = 0;
    std::int32_t m_OldDragY = 0;
    std::int32_t m_DragSetLinePosX = 0;
    std::int32_t m_DragSetLinePosY = 0;
    bool m_bDragLineEnable = false;
    bool m_bBuildMaterialCheck = false;
    bool m_bLastNgMark = false;
    eRAILSETRESULT m_RailSetErrorResult = eRAILSETRESULT::NONE;
    std::int32_t m_HitTrainId = -1;
    // Per point: the 12 per-train branch flags, then the collective pair.
    std::vector<std::array<bool, TRAIN_MAX>> m_bSwitchPointArray;
    std::vector<std::array<bool, 2>> m_bSwitchCollectArray;

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    // Touch input (CRailManagerTouch.cpp).
    bool TouchGridPoint(std::int32_t& x, std::int32_t& y, engine::Vec3& hit) const;
    void UpdateCreateMode();
    void EraseMode();
    void ToolDispatch(void (CRailManager::*click)(), void (CRailManager::*drag)(),
                      void (CRailManager::*release)());
    void BeginToolTouch(std::int32_t x, std::int32_t y);
    void UpdateCreateMode_Click();
    void UpdateEraseMode_Click();
    void UpdateCreateMode_Drag();
    void UpdateEraseMode_Drag();
    void UpdateCreateMode_Endt();
    void UpdateEraseMode_Endt();
    // 0: not a station tap, go on as a rail tap; 1: a site was tapped; 2: a station is planned.
    int StaitionTap(std::int32_t cx, std::int32_t cy);
    bool RailTap(std::int32_t cx, std::int32_t cy);
    static bool MarkerPoolsFree();
    void UpdateOutsideDragScroll();
    void UpdateServiceMode();
    void ServiceRelease();
    std::int32_t HitPassengerTrain() const;

    enum class eRAILCOST : std::int32_t { SETRAIL, SETRAIL_TUNNEL, DELRAIL, DELRAIL_TUNNEL };

    std::vector<CRailNode*>* BlockList(std::int32_t x, std::int32_t y);
    const std::vector<CRailNode*>* BlockList(std::int32_t x, std::int32_t y) const;
    bool IsIdxRange(std::int32_t idx) const { return idx >= 0 && idx < m_Width * m_Height; }
    // The template's object, or a bare stand-in when its model is not registered.
    static engine::Object* MakeObject(const std::string& templateName, engine::Vec3 pos, engine::Quat rot,
                                      engine::Object* parent);

    // Calls into the other managers (CRailManagerLinks.cpp).
    void LinkGridSize(std::int32_t& width, std::int32_t& height) const;
    std::int32_t LinkCalcRailTax(std::int32_t y) const;
    void LinkAddDayCost(eRAILCOST type) const;
    bool LinkIsTunnelLand(std::int32_t x, std::int32_t y) const;
    void LinkAddRailLandRef(std::int32_t x, std::int32_t y, std::int32_t add) const;
    bool LinkIsRailLandDefault(std::int32_t x, std::int32_t y) const;
    void LinkSetPointGrid(std::int32_t x, std::int32_t y, bool bSet) const;
    void LinkAddPointScore() const;
    bool LinkIsVelmoMode() const;
    bool LinkIsClearGame() const;
    bool LinkIsGoalOpen() const;
    bool LinkVelmoPoints(std::int32_t& x, std::int32_t& y, std::int32_t& nx, std::int32_t& ny) const;
    bool LinkVelmoYaw(float& yaw) const;
    void LinkUpdateTmpRevenu() const;
    engine::Object* LinkBlockParent(std::int32_t block) const;
    void LinkAddCombainNode(std::int32_t block, engine::Object* object) const;
    void LinkRemoveCombainNode(std::int32_t block, engine::Object* object) const;
    void LinkSetDrtyBlock(std::int32_t block) const;
    void LinkInitBlockCombine();
    void LinkClearBlockCombine();
    void LinkSetRailShader(bool bStencil) const;
    bool LinkIsMapSpPoint(std::int32_t x, std::int32_t y, std::int32_t nx, std::int32_t ny) const;
    engine::Object* LinkMakePointPopup(std::int32_t x, std::int32_t y, std::int32_t num, float rot,
                                       float radius) const;
    void LinkUpdatePointPopup(engine::Object* popup, bool bForceOff) const;
    // Planning's calls (CRailManagerLinks.cpp).
    static engine::SpriteRenderer* LinkGetEmptyPointFlag(std::int32_t x, std::int32_t y, std::int32_t type);
    static void LinkSetPointFlagSprite(engine::SpriteRenderer* flag, std::int32_t type);
    static engine::SpriteRenderer* LinkGetRailLinePoint(std::int32_t x, std::int32_t y, bool bNotDepth);
    static void LinkSetRailLinePointSprite(engine::SpriteRenderer* marker, eVELMOMODE mode);
    static void LinkBackFlag(engine::SpriteRenderer* flag);
    static void LinkBackRailLinePoint(engine::SpriteRenderer* marker);
    static void LinkClearFlagAndLandPools();
    // The Velmo train's point; the edit position when there is no train.
    void LinkVelmoPoint(std::int32_t& x, std::int32_t& y) const;
    void LinkStopVelmoStepExec() const;
    void LinkBackupMapObject() const;
    void LinkRestoreMapObject() const;
    void LinkSetActiveRailPoint(bool bActive) const;
    void LinkFreeRailSetPopupPos(std::int32_t x, std::int32_t y) const;
    void LinkFreeRailSetPopupClose() const;
    void LinkSetRailButtonObjectEnable(bool bEnable) const;
    void LinkClearTmpRevenu() const;
    void LinkGridEnable(bool bEnable) const;
    void LinkAddNavi(std::int32_t label) const;
    static std::int32_t LinkRndRange(std::int32_t min, std::int32_t max);
    bool LinkIsObject(std::int32_t x, std::int32_t y, CMapObjectManagerDefs::eIsObjectType type) const;
    // The building at (x, y): its base cell and purchase price; false when there is none.
    bool LinkPurchaseCell(std::int32_t x, std::int32_t y, std::int32_t& baseX, std::int32_t& baseY,
                          std::int32_t& price) const;
    static std::int32_t LinkPayCost(CPaymentParam::eTYPE type);
    static std::int32_t LinkPayMaterial(CPaymentParam::eTYPE type);
    std::int32_t LinkRailSetMax() const;
    std::int32_t LinkFreeRailSetNum() const;
    std::int32_t LinkBuildMaterial() const;
    // The other end of the bridge or tunnel site with an end at (x, y); false when none.
    bool LinkMapSpPointOther(std::int32_t x, std::int32_t y, std::int32_t& ox, std::int32_t& oy) const;
    void LinkClearTerrainUsed() const;
    CTerrainObject::eHIDDENCHECKRESULT LinkCheckHiddenRandmark(std::int32_t x, std::int32_t y) const;
    // Stations: is (x, y) a station's rail point; may a piece from a station's rail point at
    // (x, y) run to (nx, ny); the dummy station's footprint at a site; removal at a site.
    bool LinkIsStaitionRailPoint(std::int32_t x, std::int32_t y) const;
    bool LinkStaitionAllowsRail(std::int32_t x, std::int32_t y, std::int32_t nx, std::int32_t ny) const;
    struct sPurchaseCell {
        std::int32_t m_BaseX = 0;
        std::int32_t m_BaseY = 0;
        std::int32_t m_Price = 0;
    };
    std::vector<sPurchaseCell> LinkDummyFootprint(std::int32_t x, std::int32_t y) const;
    void LinkDeleteStaitionAt(std::int32_t x, std::int32_t y, bool bDumy) const;
    // The price unless the list already holds the building's base cell (key); then 0.
    static std::int32_t PurchaseOnce(std::vector<std::int32_t>& list, std::int32_t key, std::int32_t price);
    // The path's steps: ERASE where a piece may go (bErase), else MOVE; bRedraw shows them.
    bool MakeAStarVelmoSteps(std::int32_t tmpX, std::int32_t tmpY, std::int32_t tmpNx, std::int32_t tmpNy,
                             bool bErase, bool bRedraw);
    bool LegNextPoint(std::int32_t cx, std::int32_t cy, std::int32_t dx, std::int32_t dy, std::int32_t ex,
                      std::int32_t ey, std::int32_t& nx, std::int32_t& ny, bool& bSite) const;

    std::int32_t m_Width = 0;
    std::int32_t m_Height = 0;
    std::uint64_t m_NetworkVersion = 0;
};
