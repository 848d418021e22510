/*
 * Builds, sizes, empties and recycles the rail network's state; the laying, planning and drawing
 * work on the lists kept here. The constructor fills the template name tables and the free lists,
 * and Awake loads the materials. Setup then empties the old network, sizes the per-point and
 * per-block arrays to the grid and activates the object, while Clear takes everything down and
 * deactivates it. Pieces and plan steps move by unique_ptr between the live lists and the free
 * lists. Changes to the network draw a new version number, which tells holders of a cached track
 * walk to redo it.
 */
#include "railway/rail/CRailManager.h"
#include "world/map/CBlockCombine.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/Resources.h"

namespace {

// Starting stock, not a cap: an empty free list falls back on a new allocation, and returned
// records are appended without limit.
constexpr std::int32_t RAIL_NODE_POOL_NUM = 100;
constexpr std::int32_t VELMO_STEP_POOL_NUM = 50;

// Colour ids pick these template families: 0 plain, 1 green, 2 blue, 3 red,
// 4 orange, 5 purple.
constexpr const char* RAIL_COLOR_NAMES[CRailManager::RAIL_COLOR_NUM] = {"",    "Green",  "Blue",
                                                                        "Red", "Orange", "Purple"};

}  // namespace

CRailManager::CRailManager() {
    NetworkChanged();
    for (std::int32_t c = 0; c < RAIL_COLOR_NUM; ++c) {
        for (std::int32_t s = 0; s < RAIL_SHAPE_NUM; ++s) {
            // The position in each family equals the shape number: colour 1, shape 3 gives
            // "RailGreen_3", and colour 0 gives "Rail_3".
            m_RailPrefabArrays[static_cast<std::size_t>(c)].push_back(
                std::string("Rail") + RAIL_COLOR_NAMES[c] + "_" + std::to_string(s));
        }
    }
    m_RailStopPerfabs = {"StopBase", "StopNormal", "StopSp"};
    m_SpRailPerfabs = {"RailTunnel", "RailOpenTunnel", "RailBridge"};
    m_PointPopupPrefab = "PointPopupSprite";
    for (std::int32_t i = 0; i < RAIL_NODE_POOL_NUM; ++i) {
        m_RailNodePool.push_back(std::make_unique<CRailNode>());
    }
    for (std::int32_t i = 0; i < VELMO_STEP_POOL_NUM; ++i) {
        m_VelmoStepPool.push_back(std::make_unique<sVelmoStep>());
    }
}

CRailManager::~CRailManager() = default;

// The counter is static, so a later manager goes on from the last value instead of restarting. It
// is raised before use, so the first value is 1 and never the field's initial 0.
void CRailManager::NetworkChanged() {
    static std::uint64_t s_Last = 0;
    m_NetworkVersion = ++s_Last;
}

void CRailManager::Awake() {
    SetupSingleton();
    m_RailMaterial = engine::Resources::Load<engine::Material>("RailMaterial");
    if (!m_RailMaterial) m_RailMaterial = engine::Material::Create("Standard");
    m_RailShader = engine::Shader::Find("Unlit");
    // Locus materials by kind; plain line materials stand in when the content has none.
    static constexpr const char* kLocus[3] = {"RailLocus_Create", "RailLocus_Move", "RailLocus_Erase"};
    // Slots run create, move, erase, whereas eVELMOMODE has ERASE = 1 and MOVE = 2, so a mode
    // value cannot serve as the index directly.
    for (std::size_t i = 0; i < 3; ++i) {
        const std::string name = kLocus[i];
        m_EditRailMaterials[i] = engine::Resources::Load<engine::Material>(name);
        m_EditRailMaterials_NotDepth[i] = engine::Resources::Load<engine::Material>(name + "_NotDepth");
        if (!m_EditRailMaterials[i]) m_EditRailMaterials[i] = engine::Material::Create("Line");
        if (!m_EditRailMaterials_NotDepth[i])
            m_EditRailMaterials_NotDepth[i] = engine::Material::Create("Line/NoDepth");
    }
    m_BlockCombineRail = engine::Ref<CBlockCombine>(GetObject().GetComponent<CBlockCombine>());
    if (engine::Object* ng = m_EditNgMark.Get()) {
        ng->SetActive(false);
    }
}

// The game set-up activates the manager once a map is ready.
void CRailManager::Start() {
    GetObject().SetActive(false);
}

void CRailManager::Setup(const bool bRetry) {
    if (!bRetry) {
        // Must come before the new size is read: pieces store point indexes, which decode
        // correctly only with the width they were laid under.
        Clear();
        LinkGridSize(m_Width, m_Height);
        // A negative size would turn into a huge count in the size_t casts below.
        m_Width = std::max(m_Width, 0);
        m_Height = std::max(m_Height, 0);
        InitSwitchPoint();
        const auto points = static_cast<std::size_t>(m_Width) * static_cast<std::size_t>(m_Height);
        m_RailNumCachs.assign(points, 0);
        m_BackRailNumCachs.assign(points, 0);
        // One list per 8 x 8 block, numbered as in POINT2BLOCKIDX: a 64 x 40 grid gets 5 * 8 = 40
        // lists, and point (17, 9) falls in block 1 * 8 + 2 = 10.
        m_BlockRailNodeCaches.assign(static_cast<std::size_t>((m_Height / 8) * (m_Width / 8)), {});
    }
    // Matters for a retry, which keeps the arrays; after a full setup they are zero already.
    std::fill(m_RailNumCachs.begin(), m_RailNumCachs.end(), 0);
    std::fill(m_BackRailNumCachs.begin(), m_BackRailNumCachs.end(), 0);
    m_TmpUseBuilMaterial = 0;
    m_TmpFreeRailSetNum = 0;
    m_RailDistance = 0.0f;
    m_BackRailDistance = 0.0f;
    m_RailColorPaletteNo = 0;
    InitAStarNode();
    SetupRailBlockCombine();
    NetworkChanged();
    GetObject().SetActive(true);
}

void CRailManager::Clear() {
    NetworkChanged();
    EnableStencilShader(false);
    // The block lists hold bare pointers to pieces owned by m_RailNodeList, so they are dropped
    // before those pieces go back to the free list.
    ClearBlockRailNodeCaches();
    ClearRailNode();
    ClearRailStop();
    ClearSpRailPoint();
    m_bSwitchPointArray.clear();
    ClearPointPopupObject();
    ClearAStarNode();
    ClearVelmoStepList();
    LinkClearBlockCombine();
    // The backup's object handles are non-owning, so its pieces can simply be dropped here.
    m_BackRailNodeList.clear();
    GetObject().SetActive(false);
}

// Marks just the pieces present at the call; one taken from the free list later starts unmarked.
void CRailManager::SetupDontDestroyNode() {
    for (const auto& node : m_RailNodeList) {
        node->m_bDontDestroy = true;
    }
    m_RailDistance = 0.0f;
}

void CRailManager::EnableStencilShader(const bool bActive) {
    LinkSetRailShader(bActive);
}

void CRailManager::SetupRailBlockCombine() {
    LinkInitBlockCombine();
}

// Needs the final m_Width and m_Height. Each point starts with its train flags off and the
// collective pair at {true, false}.
void CRailManager::InitSwitchPoint() {
    const auto points = static_cast<std::size_t>(m_Width) * static_cast<std::size_t>(m_Height);
    m_bSwitchPointArray.assign(points, {});
    m_bSwitchCollectArray.assign(points, {true, false});
    NetworkChanged();
}

void CRailManager::ClearBlockRailNodeCaches() {
    NetworkChanged();
    for (auto& list : m_BlockRailNodeCaches) {
        list.clear();
    }
    m_BlockRailNodeCaches.clear();
}

void CRailManager::ClearRailNode() {
    NetworkChanged();
    for (auto& node : m_RailNodeList) {
        // The object has to go first, since returning a piece to the free list leaves its object
        // standing.
        node->DestroyGameObject(*this);
        BackRailNodePool(std::move(node));
    }
    m_RailNodeList.clear();
}

void CRailManager::ClearRailStop() {
    NetworkChanged();
    for (auto& stop : m_RailStopList) {
        stop->DestroyGameObject();
    }
    m_RailStopList.clear();
    m_DefaultRailStop.clear();
}

void CRailManager::ClearSpRailPoint() {
    NetworkChanged();
    for (auto& sp : m_RailSpPointList) {
        sp->DestroyGameObject();
    }
    m_RailSpPointList.clear();
}

void CRailManager::ClearPointPopupObject() {
    for (auto& popup : m_PopintPopupList) {
        engine::Object::Destroy(popup.m_Object.Get());
    }
    m_PopintPopupList.clear();
    // Recounts once the destroyed markers are out of the list.
    CalcSwitchPointNum();
}

void CRailManager::ClearAStarNode() {
    // This list owns the nodes; the other lists, m_Start and m_Goal only point into it, so they
    // are all reset together.
    m_ANodeList.clear();
    m_AOpenList.clear();
    m_ACloseList.clear();
    m_Start = nullptr;
    m_Goal = nullptr;
    m_APaths.clear();
    m_AState.clear();
    m_ASeq.clear();
    m_ATouched.clear();
    m_APathNum = 0;
}

void CRailManager::ClearVelmoStepList() {
    // The markers belong to the sprite pools: give them back, never destroy them.
    for (auto& step : m_VelmoStepList) {
        // Reset merely forgets the markers, so one not handed back here would be lost to its pool.
        step->BackFlagSprite();
        step->BackRailLinePointSprite();
        BackVelmoStepPool(std::move(step));
    }
    m_VelmoStepList.clear();
    ClearVelmoLocus();
}

void CRailManager::ClearSwitchPoint() {
    NetworkChanged();
    m_bSwitchPointArray.clear();
}

void CRailManager::ClearSwitchPoint(const std::int32_t x, const std::int32_t y) {
    if (!IsRange(x, y)) return;
    NetworkChanged();
    const auto i = static_cast<std::size_t>(POINT2ARRAYIDX(x, y));
    // The overload without arguments leaves this array empty, so a point inside the grid may still
    // have no entry.
    if (i < m_bSwitchPointArray.size()) m_bSwitchPointArray[i].fill(false);
    if (i < m_bSwitchCollectArray.size()) m_bSwitchCollectArray[i] = {true, false};
}

void CRailManager::CopyRailNodeList(NodeList& dst, const NodeList& src) {
    NetworkChanged();
    // dst and src must be different lists, or this would empty the source before it is copied.
    dst.clear();
    for (const auto& node : src) {
        auto copy = EmptyRailNodePool();
        copy->Copy(*node);
        dst.push_back(std::move(copy));
    }
}

void CRailManager::CopyRailNumCashs(std::vector<std::int32_t>& dst, const std::vector<std::int32_t>& src) {
    // Copies the common length and never resizes: with 5 entries in dst and 3 in src, the last two
    // of dst keep their old values.
    const std::size_t n = std::min(dst.size(), src.size());
    std::copy_n(src.begin(), n, dst.begin());
}

std::unique_ptr<CRailManager::CRailNode> CRailManager::EmptyRailNodePool() {
    if (m_RailNodePool.empty()) {
        return std::make_unique<CRailNode>();
    }
    auto node = std::move(m_RailNodePool.front());
    m_RailNodePool.erase(m_RailNodePool.begin());
    // Records are reset on the way out, not on return, so those waiting in the free list still
    // carry old values.
    node->Reset();
    return node;
}

void CRailManager::BackRailNodePool(std::unique_ptr<CRailNode> node) {
    if (node) m_RailNodePool.push_back(std::move(node));
}

std::unique_ptr<CRailManager::sVelmoStep> CRailManager::EmptyVelmoStepPool() {
    if (m_VelmoStepPool.empty()) {
        return std::make_unique<sVelmoStep>();
    }
    auto step = std::move(m_VelmoStepPool.front());
    m_VelmoStepPool.erase(m_VelmoStepPool.begin());
    step->Reset();
    return step;
}

// The step's flag and route marker must have been given back beforehand; a null step is ignored.
void CRailManager::BackVelmoStepPool(std::unique_ptr<sVelmoStep> step) {
    if (step) m_VelmoStepPool.push_back(std::move(step));
}

void CRailManager::ClearTmpUsedBuildMaterial() {
    m_TmpUseBuilMaterial = 0;
    m_TmpFreeRailSetNum = 0;
}

// An unknown colour falls back to the plain family, an unknown shape to an empty name: colour 9,
// shape 3 gives "Rail_3". The static empty string keeps the returned reference valid.
const std::string& CRailManager::GetRailPrefabe(const std::int32_t idx, const std::int32_t colorId) const {
    const auto& arr = (colorId >= 0 && colorId < RAIL_COLOR_NUM)
                          ? m_RailPrefabArrays[static_cast<std::size_t>(colorId)]
                          : m_RailPrefabArrays[0];
    static const std::string kNone;
    return (idx >= 0 && idx < static_cast<std::int32_t>(arr.size())) ? arr[static_cast<std::size_t>(idx)]
                                                                     : kNone;
}

// idx is a position in the name list, not an eRAILSTOPTYPE: "StopSp" sits at 2, while SP is 3.
const std::string& CRailManager::GetRailStopPrefabe(const std::int32_t idx) const {
    static const std::string kNone;
    return (idx >= 0 && idx < static_cast<std::int32_t>(m_RailStopPerfabs.size()))
               ? m_RailStopPerfabs[static_cast<std::size_t>(idx)]
               : kNone;
}

// Here too the order differs from the enum: "RailOpenTunnel" is at 1 and "RailBridge" at 2, while
// BRIDGE is 1 and OPEN_TUNNEL is 2.
const std::string& CRailManager::GetSpRailPerfabs(const std::int32_t idx) const {
    static const std::string kNone;
    return (idx >= 0 && idx < static_cast<std::int32_t>(m_SpRailPerfabs.size()))
               ? m_SpRailPerfabs[static_cast<std::size_t>(idx)]
               : kNone;
}
