// The rail piece: its shape and mirror chosen from its neighbours, and its
// scene object.
#include <cmath>

#include "engine/core/Templates.h"
#include "railway/rail/CRailManager.h"

namespace {

// The comparison is exact, so the heading has to be one of these four values. Anything else, 225
// included, counts as straight.
bool IsDiagonalHeading(const float h) {
    return h == 45.0f || h == -45.0f || h == 135.0f || h == -135.0f;
}

engine::Vec2 NodeDir(const CRailManager::CRailNode* node, const std::int32_t w) {
    // A zero vector makes both the dot and the cross product in CreateGameObject zero, which
    // leaves the piece unmirrored.
    if (node == nullptr) return {0.0f, 0.0f};
    return engine::Normalize(engine::Vec2{static_cast<float>(node->Nx(w) - node->X(w)),
                                          static_cast<float>(node->Ny(w) - node->Y(w))});
}

// Reads the node without a null test, so callers check for a missing neighbour first.
float NodeHeading(const CRailManager::CRailNode* node, const std::int32_t w) {
    return CRailManager::GetRailRotate(node->X(w), node->Y(w), node->Nx(w), node->Ny(w), false);
}

}  // namespace

engine::Object* CRailManager::MakeObject(const std::string& templateName, const engine::Vec3 pos,
                                         const engine::Quat rot, engine::Object* parent) {
    if (engine::Templates::Has(templateName)) {
        return engine::Templates::Instantiate(templateName, pos, rot, parent);
    }
    // Without its model a piece still needs an object to stand for it.
    engine::Object* object = engine::Object::Create(templateName, parent);
    object->GetTransform().SetPosition(pos);
    object->GetTransform().SetRotation(rot);
    return object;
}

bool CRailManager::CRailNode::IsCurve(const float rot) {
    return IsDiagonalHeading(rot);
}

// Copies the handle, not the scene object: both nodes then stand for the same object, and
// destroying it through one takes it from the other.
void CRailManager::CRailNode::Copy(const CRailNode& src) {
    m_RailObject = src.m_RailObject;
    m_Idx0 = src.m_Idx0;
    m_Idx1 = src.m_Idx1;
    m_RailId = src.m_RailId;
    m_ColorId = src.m_ColorId;
    m_Tax = src.m_Tax;
    m_ScaleX = src.m_ScaleX;
    m_bDontDestroy = src.m_bDontDestroy;
}

// Puts the fields back to their defaults but does not destroy the scene object. Call
// DestroyGameObject first if the object has to go.
void CRailManager::CRailNode::Reset() {
    *this = CRailNode{};
}

// Works out shape and mirror from the neighbours at both ends and rebuilds the object only if
// something differs. Returns true when it was rebuilt, so it can be called again on a piece whose
// surroundings may have changed.
bool CRailManager::CRailNode::CreateGameObject(CRailManager& mgr) {
    const std::int32_t w = mgr.m_Width;
    const std::int32_t x = X(w);
    const std::int32_t y = Y(w);
    const std::int32_t nx = Nx(w);
    const std::int32_t ny = Ny(w);
    const float h = GetRailRotate(x, y, nx, ny, false);
    // Here a is the neighbour at the start point and b the one at the end point. Shapes are not
    // symmetric in the two, so swapping them picks a different model.
    const CRailNode* a = mgr.GetRailConnectNode(x, y, m_Idx1, this);
    const CRailNode* b = mgr.GetRailConnectNode(nx, ny, m_Idx0, this);
    const bool diag = IsDiagonalHeading(h);
    // A missing neighbour counts as being of the piece's own kind.
    const bool aDiag = IsDiagonalHeading(a != nullptr ? NodeHeading(a, w) : h);
    const bool bDiag = IsDiagonalHeading(b != nullptr ? NodeHeading(b, w) : h);

    std::int32_t railId = 0;
    if (!diag) {
        // For a straight piece: 0 between straight neighbours, 7 if only b is diagonal, 8 if only
        // a is, 9 if both are.
        railId = !aDiag ? (!bDiag ? 0 : 7) : (!bDiag ? 8 : 9);
    } else if (aDiag) {
        railId = bDiag ? 1 : 6;
    } else if (bDiag) {
        railId = 3;
    } else {
        // Both neighbours straight: the same axis on both sides or a turn across.
        const std::int32_t ax = a != nullptr ? std::abs(a->Nx(w) - a->X(w)) : std::abs(nx - x);
        const std::int32_t ay = a != nullptr ? std::abs(a->Ny(w) - a->Y(w)) : std::abs(ny - y);
        const std::int32_t bx = b != nullptr ? std::abs(b->Nx(w) - b->X(w)) : std::abs(nx - x);
        const std::int32_t by = b != nullptr ? std::abs(b->Ny(w) - b->Y(w)) : std::abs(ny - y);
        // Absolute differences ignore which way a neighbour was stored: (1, 0) and (-1, 0) are the
        // same axis and give 5, while (1, 0) and (0, 1) give 4.
        railId = (ax == bx && ay == by) ? 5 : 4;
    }

    engine::Vec2 d = engine::Normalize(engine::Vec2{static_cast<float>(nx - x), static_cast<float>(ny - y)});
    // In shape 6 the neighbour a is diagonal like the piece. In line with it, a would give a cross
    // product of zero, so the side of the turn is read from b.
    const engine::Vec2 r = NodeDir(railId == 6 ? b : a, w);
    // A piece may be stored from either end, so its direction is first turned to agree with the
    // neighbour's. With d (1, 0), both r (0.71, 0.71) and r (-0.71, -0.71) then give z 0.71 and a
    // scale of -1.
    if (engine::Dot(d, r) < 0.0f) d = engine::Vec2{-d.x, -d.y};
    const float z = d.x * r.y - d.y * r.x;
    float scaleX = 1.0f;
    if (railId == 6) {
        // Measured against b instead of a, the turn has the opposite sign, so the test is reversed
        // for this shape.
        scaleX = z < 0.0f ? -1.0f : 1.0f;
    } else {
        scaleX = z > 0.0f ? -1.0f : 1.0f;
    }

    // A loaded node has its shape and mirror but no object, since the handle is not saved. The
    // handle test makes sure such a node still gets built.
    if (m_RailObject.Get() != nullptr && m_RailId == railId && m_ScaleX == scaleX) return false;
    // This has to come before the assignments below, because it sets m_RailId to -1 when it
    // removes an object.
    DestroyGameObject(mgr);
    m_RailId = railId;
    m_ScaleX = scaleX;
    _CreateGameObject(mgr);
    return true;
}

// Expects m_RailId, m_ColorId and m_ScaleX to be set already. The block is taken from the start
// point, even when the piece ends in another block.
void CRailManager::CRailNode::_CreateGameObject(CRailManager& mgr) {
    const std::int32_t w = mgr.m_Width;
    const std::int32_t x = X(w);
    const std::int32_t y = Y(w);
    const std::string& name = mgr.GetRailPrefabe(m_RailId, m_ColorId);
    const engine::Vec3 pos = PointToWorld(x, y);
    const engine::Quat rot = engine::Quat::Euler(0.0f, GetRailRotate(x, y, Nx(w), Ny(w), false), 0.0f);
    const std::int32_t block = mgr.POINT2BLOCKIDX(x, y);
    engine::Object* parent = mgr.LinkBlockParent(block);
    engine::Object* object = MakeObject(name, pos, rot, parent);
    // The handle stays empty here, so the next CreateGameObject tries again.
    if (object == nullptr) return;
    // A scale of -1 on x mirrors the model, so one model serves left and right turns.
    object->GetTransform().SetLocalScale({m_ScaleX, 1.0f, 1.0f});
    m_RailObject = object;
    mgr.LinkAddCombainNode(block, object);
}

// Finds the block from the start point again, so m_Idx0 and the map width must be the same as when
// the object was made. With no object, nothing changes, m_RailId included.
void CRailManager::CRailNode::DestroyGameObject(CRailManager& mgr) {
    engine::Object* object = m_RailObject.Get();
    if (object == nullptr) return;
    const std::int32_t w = mgr.m_Width;
    // The object leaves the block's list before it is destroyed, so the list does not keep a dead
    // object.
    mgr.LinkRemoveCombainNode(mgr.POINT2BLOCKIDX(X(w), Y(w)), object);
    engine::Object::Destroy(object);
    m_RailObject.Reset();
    m_RailId = -1;
}

// One sequence serves both saving and loading, so the order of these calls is the save format.
// Moving, adding or dropping one makes existing saves read wrongly.
void CRailManager::CRailNode::SaveLoad(CMemoryStream& memStream, const CMemoryStream::eTYPE type) {
    memStream.ReadorWrite(m_Idx0, type);
    memStream.ReadorWrite(m_Idx1, type);
    memStream.ReadorWrite(m_RailId, type);
    memStream.ReadorWrite(m_ColorId, type);
    memStream.ReadorWrite(m_ScaleX, type);
    memStream.ReadorWrite(m_Tax, type);
    memStream.ReadorWrite(m_bDontDestroy, type);
}

// --- the plan step record

CRailManager::sVelmoStep::sVelmoStep(const eVELMOMODE mode, const std::int32_t x, const std::int32_t y,
                                     const std::int32_t nx, const std::int32_t ny,
                                     const CStaition::eTYPE staitionType, const bool bSpPointCreate,
                                     const float progress, const std::int32_t buildMaterial)
    : m_Mode(mode),
      m_StaitionType(staitionType),
      m_X(x),
      m_Y(y),
      m_Nx(nx),
      m_Ny(ny),
      m_Progress(progress),
      m_bSpPointCreate(bSpPointCreate),
      m_BuildMaterial(buildMaterial) {}

// Refills a step for reuse and returns it for chaining. Marker handles, m_bRailLinePoint and
// m_bHiddenLandmarkHit are not touched and keep what they held.
CRailManager::sVelmoStep* CRailManager::sVelmoStep::Set(const eVELMOMODE mode, const std::int32_t x,
                                                        const std::int32_t y, const std::int32_t nx,
                                                        const std::int32_t ny, const std::int32_t colorId,
                                                        const CStaition::eTYPE staitionType,
                                                        const bool bSpPointCreate, const float progress,
                                                        const std::int32_t buildMaterial) {
    m_Mode = mode;
    m_X = x;
    m_Y = y;
    m_Nx = nx;
    m_Ny = ny;
    m_ColorId = colorId;
    m_StaitionType = staitionType;
    m_bSpPointCreate = bSpPointCreate;
    m_Progress = progress;
    m_BuildMaterial = buildMaterial;
    return this;
}

// Only lets go of the handles. Handing a flag back to its pool is the work of BackFlagSprite.
void CRailManager::sVelmoStep::Reset() {
    m_FlagSpriteRenderer.Reset();
    m_StaitionLandSpriteSet.Reset();
}

// Not the opposite of IsRailStepMode: a step can be neither, and RemoveVStep refuses such a step.
bool CRailManager::sVelmoStep::IsStaitionStep() const {
    return m_Mode == eVELMOMODE::STAITION || m_Mode == eVELMOMODE::STAITION_ERASE ||
           m_Mode == eVELMOMODE::STAITION_EXTENSION;
}

void CRailManager::sVelmoStep::ReadorWrite(CMemoryStream& memStream, eVELMOMODE& value,
                                           const CMemoryStream::eTYPE type) {
    memStream.ReadorWrite(value, type);
}

// As with the node, the call order is the format. Handles are left out, and m_bRailLinePoint
// records which steps need their route marker made again.
void CRailManager::sVelmoStep::SaveLoad(CMemoryStream& memStream, const CMemoryStream::eTYPE type) {
    ReadorWrite(memStream, m_Mode, type);
    memStream.ReadorWrite(m_StaitionType, type);  // as int32
    memStream.ReadorWrite(m_X, type);
    memStream.ReadorWrite(m_Y, type);
    memStream.ReadorWrite(m_Nx, type);
    memStream.ReadorWrite(m_Ny, type);
    memStream.ReadorWrite(m_ColorId, type);
    memStream.ReadorWrite(m_Progress, type);
    memStream.ReadorWrite(m_bSpPointCreate, type);
    memStream.ReadorWrite(m_bRailLinePoint, type);
    memStream.ReadorWrite(m_bHiddenLandmarkHit, type);
    memStream.ReadorWrite(m_BuildMaterial, type);
}
